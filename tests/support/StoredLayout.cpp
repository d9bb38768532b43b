// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoredLayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>
#include <QtGlobal>

#include <cmath>
#include <limits>

namespace {

// Says what is wrong and where; the first fault ends the reading.
struct TLayoutError {
    QString Message;
};

QString Quoted(const QString& key)
{
    return QLatin1Char('"') + key + QLatin1Char('"');
}

void RequireOnlyKeys(const QJsonObject& object, const QStringList& keys, const QString& where)
{
    for (const QString& key : object.keys()) {
        if (!keys.contains(key))
            throw TLayoutError{where + QStringLiteral(": unknown field ") + Quoted(key)};
    }
}

QJsonValue Field(const QJsonObject& object, const QString& key, const QString& where)
{
    QJsonValue value = object.value(key);
    if (value.isUndefined())
        throw TLayoutError{where + QStringLiteral(": no field ") + Quoted(key)};
    return value;
}

// JSON has only doubles; a pixel count must be a whole number an int holds.
int ToInt(const QJsonValue& value, const QString& what, const QString& where)
{
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || std::trunc(number) != number
        || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw TLayoutError{where + QStringLiteral(": ") + what
                           + QStringLiteral(" is not a whole number")};
    return static_cast<int>(number);
}

int IntField(const QJsonObject& object, const QString& key, const QString& where)
{
    return ToInt(Field(object, key, where), Quoted(key), where);
}

QString StringField(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = Field(object, key, where);
    if (!value.isString())
        throw TLayoutError{where + QStringLiteral(": ") + Quoted(key)
                           + QStringLiteral(" is not a string")};
    return value.toString();
}

QString OneOf(const QJsonObject& object, const QString& key, const QStringList& allowed,
              const QString& where)
{
    QString value = StringField(object, key, where);
    if (!allowed.contains(value))
        throw TLayoutError{where + QStringLiteral(": ") + Quoted(key) + QStringLiteral(" is ")
                           + Quoted(value) + QStringLiteral(", not one of ")
                           + allowed.join(QStringLiteral(", "))};
    return value;
}

QRect RectField(const QJsonObject& object, const QString& where)
{
    const QJsonValue value = Field(object, QStringLiteral("rect"), where);
    const QJsonArray numbers = value.toArray();
    if (!value.isArray() || numbers.size() != 4)
        throw TLayoutError{where + QStringLiteral(": \"rect\" is not [x, y, width, height]")};
    const QString what = QStringLiteral("a number of \"rect\"");
    int xywh[4];
    for (int i = 0; i < 4; ++i)
        xywh[i] = ToInt(numbers[i], what, where);
    const QRect rect(xywh[0], xywh[1], xywh[2], xywh[3]);
    if (rect.width() <= 0 || rect.height() <= 0)
        throw TLayoutError{where + QStringLiteral(": \"rect\" has no area")};
    return rect;
}

TStoredControl ReadControl(const QJsonValue& value, const QString& where)
{
    if (!value.isObject())
        throw TLayoutError{where + QStringLiteral(": not an object")};
    const QJsonObject object = value.toObject();
    RequireOnlyKeys(object, {"name", "kind", "rect", "caption", "tab", "visible"}, where);

    TStoredControl control;
    control.Name = StringField(object, QStringLiteral("name"), where);
    const QString named = where + QStringLiteral(" (") + control.Name + QLatin1Char(')');
    control.Kind = OneOf(object, QStringLiteral("kind"),
                         {"button", "edit", "slider", "label", "image"}, named);
    control.Rect = RectField(object, named);
    control.Caption = StringField(object, QStringLiteral("caption"), named);
    control.TabOrder = IntField(object, QStringLiteral("tab"), named);
    if (control.TabOrder < -1)
        throw TLayoutError{named + QStringLiteral(": \"tab\" is below -1")};
    // Only a control the layout hides says so.
    const QJsonValue visible = object.value(QStringLiteral("visible"));
    if (!visible.isUndefined() && !visible.isBool())
        throw TLayoutError{named + QStringLiteral(": \"visible\" is not true or false")};
    control.Visible = visible.toBool(true);
    return control;
}

TStoredWindow ReadWindow(const QString& name, const QJsonValue& value)
{
    if (!value.isObject())
        throw TLayoutError{name + QStringLiteral(": not an object")};
    const QJsonObject object = value.toObject();
    RequireOnlyKeys(
        object,
        {"caption", "left", "top", "width", "height", "outer_width", "outer_height", "controls"},
        name);

    TStoredWindow window;
    window.Name = name;
    window.Caption = StringField(object, QStringLiteral("caption"), name);
    // One field after the other, so that the first missing one is named.
    const int left = IntField(object, QStringLiteral("left"), name);
    window.Position = QPoint(left, IntField(object, QStringLiteral("top"), name));
    // A window is laid out by its client size or by its frame's outer size,
    // never by both: the frame between them is the desktop's.
    window.OuterSize = object.contains(QStringLiteral("outer_width"))
        || object.contains(QStringLiteral("outer_height"));
    if (window.OuterSize
        && (object.contains(QStringLiteral("width")) || object.contains(QStringLiteral("height"))))
        throw TLayoutError{name + QStringLiteral(": both a client and an outer size")};
    const QString prefix = window.OuterSize ? QStringLiteral("outer_") : QString();
    const int width = IntField(object, prefix + QStringLiteral("width"), name);
    window.Size = QSize(width, IntField(object, prefix + QStringLiteral("height"), name));
    if (window.Size.isEmpty())
        throw TLayoutError{name + QStringLiteral(": the window has no area")};

    const QJsonValue controls = Field(object, QStringLiteral("controls"), name);
    if (!controls.isArray())
        throw TLayoutError{name + QStringLiteral(": \"controls\" is not a list")};
    QSet<QString> names;
    const QJsonArray list = controls.toArray();
    for (const QJsonValue control : list) {
        window.Controls.append(ReadControl(
            control, name + QStringLiteral(", control ") + QString::number(names.size() + 1)));
        if (names.contains(window.Controls.last().Name))
            throw TLayoutError{name + QStringLiteral(": two controls named ")
                               + window.Controls.last().Name};
        names.insert(window.Controls.last().Name);
    }
    return window;
}

QList<TStoredWindow> LoadOrDie()
{
    const QString path = QStringLiteral(TIKMAR_STORED_LAYOUT);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s: %s", qPrintable(path), qPrintable(file.errorString()));
    QString error;
    std::optional<QList<TStoredWindow>> windows = ParseStoredLayout(file.readAll(), &error);
    if (!windows)
        qFatal("%s: %s", qPrintable(path), qPrintable(error));
    return *windows;
}

}  // namespace

QStringList TStoredWindow::ControlNames() const
{
    QStringList names;
    for (const TStoredControl& control : Controls)
        names.append(control.Name);
    return names;
}

std::optional<QList<TStoredWindow>> ParseStoredLayout(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    try {
        if (document.isNull())
            throw TLayoutError{QStringLiteral("offset %1: %2")
                                   .arg(parseError.offset)
                                   .arg(parseError.errorString())};
        const QJsonObject top = document.object();
        RequireOnlyKeys(top, {"windows"}, QStringLiteral("the file"));
        const QJsonValue windows
            = Field(top, QStringLiteral("windows"), QStringLiteral("the file"));
        if (!windows.isObject())
            throw TLayoutError{QStringLiteral("\"windows\" is not an object")};

        QList<TStoredWindow> result;
        const QJsonObject byName = windows.toObject();
        for (auto it = byName.begin(); it != byName.end(); ++it)
            result.append(ReadWindow(it.key(), it.value()));
        return result;
    } catch (const TLayoutError& fault) {
        *error = fault.Message;
        return std::nullopt;
    }
}

const TStoredWindow& StoredWindow(const QString& name)
{
    static const QList<TStoredWindow> Windows = LoadOrDie();
    for (const TStoredWindow& window : Windows) {
        if (window.Name == name)
            return window;
    }
    qFatal("%s: no window %s", TIKMAR_STORED_LAYOUT, qPrintable(name));
}
