// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GnomeButtonLayout.h"

#include "PortalSetting.h"
#include "Wayland.h"

#include <QStringList>

bool TGnomeButtonLayout::CloseBoxAlone(const QString& layout)
{
    // "appmenu:close" splits into "appmenu" and "close"; without exactly one colon the layout is
    // refused.
    const QStringList sides = layout.split(QLatin1Char(':'));
    if (sides.size() != 2)
        return false;
    const QString close = QStringLiteral("close");
    // The left side wins if both mention "close"; if neither does, the right is taken and fails
    // the test below. "close,minimize:" gives false.
    const QStringList buttons
        = (sides[0].contains(close) ? sides[0] : sides[1]).split(QLatin1Char(','));
    return buttons.contains(close) && !buttons.contains(QStringLiteral("minimize"))
        && !buttons.contains(QStringLiteral("maximize"));
}

TGnomeButtonLayout::TGnomeButtonLayout(QObject* parent)
    : QObject(parent),
      FSetting(new TPortalSetting(QStringLiteral("org.gnome.desktop.wm.preferences"),
                                  QStringLiteral("button-layout"), this))
{
    connect(FSetting, &TPortalSetting::Changed, this, [this] {
        qCInfo(lcPlatform, "GNOME's button layout is \"%s\"", qPrintable(Layout()));
        emit Changed();
    });
}

QString TGnomeButtonLayout::Layout() const
{
    // Once the portal has answered, an invalid value turns into an empty string, which
    // CloseBoxAlone refuses for want of a colon.
    return FSetting->Answered() ? FSetting->Value().toString() : GnomeDefault();
}
