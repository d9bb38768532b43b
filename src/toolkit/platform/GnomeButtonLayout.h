// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class TPortalSetting;

// GNOME's button layout ("appmenu:close": the buttons left and right of the
// caption) as Qt's GNOME frame reads it: from the desktop portal's settings,
// asked once without waiting for the answer, then followed as it changes.
class TGnomeButtonLayout final : public QObject {
    Q_OBJECT

public:
    // GNOME's own layout, which the player has unless they changed it.
    static QString GnomeDefault() { return QStringLiteral("appmenu:close"); }
    // Whether a layout gives a frame a close box alone, as Qt's GNOME frame
    // reads it: the buttons of the side that has the close box, none if it
    // has none.
    static bool CloseBoxAlone(const QString& layout);

    // Asks the portal at once.
    explicit TGnomeButtonLayout(QObject* parent);

    // The layout as known now: GNOME's default until the portal answers (so
    // a dialog shown in the program's first moments looks like the main
    // window, as it will for nearly every player), none where the portal
    // cannot tell (no portal, no GNOME settings: Qt's frame then keeps its
    // own buttons).
    QString Layout() const;

signals:
    // The portal answered, or the player changed the layout.
    void Changed();

private:
    TPortalSetting* FSetting;
};
