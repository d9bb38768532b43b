// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcements.h"

#include <QStringList>

namespace {

const QString StartAgain = QStringLiteral("Novou hru začnete v nabídce Hra, položka Nova.");

QString Hits(std::int32_t hits)
{
    if (hits == 0)
        return QStringLiteral("Žádný zásah.");
    const QString count = hits == 1 ? QStringLiteral("%1 zásah") : QStringLiteral("%1 zásahy");
    return count.arg(hits) + QStringLiteral(", výhra %1.").arg(hits * HitPrize);
}

}  // namespace

QString Announcements::Pick(std::int32_t slot, std::int32_t number, std::int32_t nextSlot)
{
    return QStringLiteral("Políčko %1: %2. Další políčko %3.")
        .arg(slot + 1)
        .arg(number)
        .arg(nextSlot + 1);
}

QString Announcements::SlotHolds(std::int32_t slot, std::int32_t number)
{
    return number == 0 ? QStringLiteral("Políčko %1: prázdné.").arg(slot + 1)
                       : QStringLiteral("Políčko %1: %2.").arg(slot + 1).arg(number);
}

QString Announcements::Draw(const TDrawResult& result, bool endWindowAppears)
{
    if (!result.Played)
        return endWindowAppears ? QString()
                                : QStringLiteral("Prohral jste ! Banka je prázdná. ") + StartAgain;
    QStringList drawn;
    for (const std::int32_t number : result.Drawn)
        drawn.append(QString::number(number));
    const QString last = drawn.takeLast();
    QString sentence
        = QStringLiteral("Taženo %1 a %2. ").arg(drawn.join(QStringLiteral(", ")), last)
        + Hits(result.Hits) + QStringLiteral(" Banka %1.").arg(result.Money);
    if (result.MilestoneReached)
        sentence += QStringLiteral(" Banka přesáhla %1.").arg(result.MilestoneAmount);
    if (result.CasinoClosed && !endWindowAppears)
        sentence += QStringLiteral(" Kasíno zavřelo. ") + StartAgain;
    return sentence;
}

QString Announcements::NewGame(std::int32_t money)
{
    return QStringLiteral("Nová hra. Banka %1.").arg(money);
}
