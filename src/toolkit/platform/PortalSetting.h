// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

// One setting of the desktop's, as the desktop portal tells it
// (org.freedesktop.portal.Settings): asked once without waiting for the
// answer, then followed as the player changes it. Qt reads the portal the
// same way for the colour scheme.
class TPortalSetting final : public QObject {
    Q_OBJECT

public:
    // Asks the portal at once; without a session bus nothing can answer,
    // which is known at once.
    TPortalSetting(const QString& group, const QString& key, QObject* parent);

    // Whether the portal has answered, or cannot.
    bool Answered() const { return FAnswered; }
    // The setting's value; invalid until the portal answers, and where it
    // cannot tell (no portal, no such setting).
    QVariant Value() const { return FValue; }

signals:
    // The portal answered, or the player changed the setting.
    void Changed();
    // The portal's own signal, passed on by Qt's D-Bus.
    void PortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void Take(const QVariant& value);

    QString FGroup;
    QString FKey;
    bool FAnswered = false;
    QVariant FValue;
};
