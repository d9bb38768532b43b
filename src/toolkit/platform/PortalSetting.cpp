// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PortalSetting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>
#include <QMetaMethod>
#include <QStringList>
#include <QVariantMap>

namespace {

// Mirrors one desktop portal setting over the session bus. The constructor subscribes to changes
// and then sends an asynchronous ReadAll; the reply and later change signals both end in Take,
// which stores the value and emits Changed. Both arrive through the event loop, so nothing is
// answered until it runs.
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

using TSettings = QMap<QString, QVariantMap>;

}  // namespace

TPortalSetting::TPortalSetting(const QString& group, const QString& key, QObject* parent)
    : QObject(parent), FGroup(group), FKey(key)
{
    // Without this registration Qt cannot turn the reply's nested map, group to key to value, into
    // TSettings.
    qDBusRegisterMetaType<TSettings>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Changed is not emitted here, since nobody can be connected during construction; callers
        // check Answered first.
        FAnswered = true;
        return;
    }
    // Qt's D-Bus passes a bus signal on to a signal it is named by signature
    // (it has no connect that takes a member function); the name is taken
    // from the signal itself, so the compiler checks it.
    const QByteArray passOn = QByteArray::number(QSIGNAL_CODE)
        + QMetaMethod::fromSignal(&TPortalSetting::PortalSettingChanged).methodSignature();
    // Subscribed before the read below, so a change made while the reply is on its way is not
    // missed.
    bus.connect(PortalService, PortalPath, SettingsInterface, QStringLiteral("SettingChanged"),
                this, passOn.constData());
    connect(
        this, &TPortalSetting::PortalSettingChanged, this,
        [this](const QString& changedGroup, const QString& changedKey, const QDBusVariant& value) {
            if (changedGroup == FGroup && changedKey == FKey)
                Take(value.variant());
        });

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface,
                                                       QStringLiteral("ReadAll"));
    call << QStringList{FGroup};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* answered) {
                const QDBusPendingReply<TSettings> reply = *answered;
                answered->deleteLater();
                // A missing group or key falls through the default-constructed maps to an invalid
                // QVariant, the same result as an error reply.
                Take(reply.isValid() ? reply.value().value(FGroup).value(FKey) : QVariant());
            });
}

void TPortalSetting::Take(const QVariant& value)
{
    FAnswered = true;
    FValue = value;
    emit Changed();
}
