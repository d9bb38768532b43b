// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "Form.h"
#include "SliderAccessible.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVariant>

namespace {

// Dynamic properties that mark what the interfaces below read when asked;
// they are read on every question, so it does not matter whether an
// interface was made before or after a window set them up.
const char* const WholePicture = "tikmarWholePicture";    // on the whole picture
const char* const PartOfPicture = "tikmarPartOfPicture";  // on each part: the whole
const char* const Decoration = "tikmarDecoration";

// A window: main window, dialog or alert as the form says.
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Window) { }

    QAccessible::Role role() const override
    {
        return static_cast<const TForm*>(widget())->AccessibleRole();
    }

    // Its caption, minimized too: Qt names a minimized window by its icon
    // text, which no window here has, and a screen reader would say an
    // unnamed window.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

// An edit box as a screen reader reads it: name, text and caret. The
// selection that Tab puts on the whole text is left out: read with the
// focus it is said twice, the second time cut short.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Edit()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Text: the box's text, its caret; no selection.
    void selection(int /*index*/, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int /*index*/) override { Edit()->deselect(); }
    void setSelection(int /*index*/, int start, int end) override
    {
        Edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return Edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(Edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(Edit()->font());
        const QString text = Edit()->text();
        const QRect contents = Edit()->contentsRect();
        const int left = contents.left() + metrics.horizontalAdvance(text.left(offset));
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 0;
        const QRect local(left, contents.top(), width, contents.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int /*end*/) override { Edit()->setCursorPosition(start); }
    // The whole text is one run without attributes. (An empty run around
    // every offset, as Qt's own edit box reports, makes Orca read the text
    // in runs and drop its last character.)
    QString attributes(int /*offset*/, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // Editable text: what an assistive tool types goes in as the player's
    // typing does.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        Edit()->setText(Edit()->text().replace(start, end - start, text));
    }
};

QRect GlobalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The picture that stands for its parts too.
class TPictureAccessible : public QAccessibleWidget {
public:
    explicit TPictureAccessible(QWidget* picture) : QAccessibleWidget(picture, QAccessible::Graphic)
    {
    }

    QRect rect() const override
    {
        QRect all = GlobalRect(widget());
        for (const QWidget* sibling :
             widget()->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling->property(PartOfPicture).value<QObject*>() == widget())
                all |= GlobalRect(sibling);
        }
        return all;
    }
};

// A part of a picture, or a decoration: not on its own on a screen reader's
// screen.
class TLeftOutAccessible : public QAccessibleWidget {
public:
    TLeftOutAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* CreateInterface(const QString& /*className*/, QObject* object)
{
    if (auto* form = qobject_cast<TForm*>(object))
        return new TFormAccessible(form);
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return new TEditAccessible(edit);
    if (auto* slider = qobject_cast<QSlider*>(object))
        return NewSliderAccessible(slider);
    if (object->property(Decoration).toBool())
        return new TLeftOutAccessible(static_cast<QWidget*>(object), QAccessible::Border);
    if (auto* label = qobject_cast<QLabel*>(object)) {
        if (label->property(PartOfPicture).isValid())
            return new TLeftOutAccessible(label, QAccessible::Graphic);
        if (label->property(WholePicture).toBool())
            return new TPictureAccessible(label);
    }
    return nullptr;
}

// Whatever assistive technologies were given of the widget so far goes, so
// that the next question sees it as it is set up now.
void Renew(QWidget* widget)
{
    if (QAccessibleInterface* given = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(given));
}

}  // namespace

void Accessibility::Install()
{
    QAccessible::installFactory(CreateInterface);
}

void Accessibility::CountFromOne(QAbstractSlider* slider)
{
    slider->setProperty(CountsFromOne, true);
}

void Accessibility::LeaveOut(QWidget* decoration)
{
    decoration->setProperty(Decoration, true);
    Renew(decoration);
}

void Accessibility::PresentAsOnePicture(QWidget* whole, const QList<QWidget*>& parts)
{
    whole->setProperty(WholePicture, true);
    Renew(whole);
    for (QWidget* part : parts) {
        Q_ASSERT(part->parentWidget() == whole->parentWidget());
        part->setProperty(PartOfPicture, QVariant::fromValue<QObject*>(whole));
        Renew(part);
    }
}
