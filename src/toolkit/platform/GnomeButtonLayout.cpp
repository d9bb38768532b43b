// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GnomeButtonLayout.h"

#include "Wayland.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QMap>
#include <QMetaMethod>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString WmGroup = QStringLiteral("org.gnome.desktop.wm.preferences");
const QString LayoutKey = QStringLiteral("button-layout");

using TSettings = QMap<QString, QVariantMap>;

}  // namespace

bool TGnomeButtonLayout::CloseBoxAlone(const QString& layout)
{
    const QStringList sides = layout.split(QLatin1Char(':'));
    if (sides.size() != 2)
        return false;
    const QString close = QStringLiteral("close");
    const QStringList buttons
        = (sides[0].contains(close) ? sides[0] : sides[1]).split(QLatin1Char(','));
    return buttons.contains(close) && !buttons.contains(QStringLiteral("minimize"))
        && !buttons.contains(QStringLiteral("maximize"));
}

TGnomeButtonLayout::TGnomeButtonLayout(QObject* parent) : QObject(parent)
{
    qDBusRegisterMetaType<TSettings>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus no portal can answer, nor would a call on it.
    if (!bus.isConnected()) {
        FLayout.clear();
        return;
    }
    // Qt's D-Bus passes a bus signal on to a signal it is named by signature
    // (it has no connect that takes a member function); the name is taken
    // from the signal itself, so the compiler checks it.
    const QByteArray passOn = QByteArray::number(QSIGNAL_CODE)
        + QMetaMethod::fromSignal(&TGnomeButtonLayout::PortalSettingChanged).methodSignature();
    bus.connect(PortalService, PortalPath, SettingsInterface, QStringLiteral("SettingChanged"),
                this, passOn.constData());
    connect(this, &TGnomeButtonLayout::PortalSettingChanged, this,
            [this](const QString& group, const QString& key, const QDBusVariant& value) {
                if (group == WmGroup && key == LayoutKey)
                    Take(value.variant().toString());
            });

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface,
                                                       QStringLiteral("ReadAll"));
    call << QStringList{WmGroup};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* answered) {
                const QDBusPendingReply<TSettings> reply = *answered;
                answered->deleteLater();
                Take(reply.isValid() ? reply.value().value(WmGroup).value(LayoutKey).toString()
                                     : QString());
            });
}

void TGnomeButtonLayout::Take(const QString& layout)
{
    FLayout = layout;
    qCInfo(lcPlatform, "GNOME's button layout is \"%s\"", qPrintable(layout));
    emit Changed();
}
