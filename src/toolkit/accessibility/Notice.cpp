// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

class TNoticeAccessible : public QAccessibleWidget {
public:
    explicit TNoticeAccessible(TNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }
};
// The notice's text: shown to assistive technologies once the notice has
// said something, though the notice itself is never painted.
class TNoticeTextAccessible : public QAccessibleWidget {
public:
    explicit TNoticeTextAccessible(QLabel* text) : QAccessibleWidget(text, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const bool said = !static_cast<QLabel*>(widget())->text().isEmpty();
        state.invisible = !said;
        state.offscreen = !said;
        return state;
    }
};

QAccessibleInterface* NoticeInterface(const QString& /*className*/, QObject* object)
{
    if (auto* notice = qobject_cast<TNotice*>(object))
        return new TNoticeAccessible(notice);
    auto* label = qobject_cast<QLabel*>(object);
    if (label && qobject_cast<TNotice*>(label->parentWidget()))
        return new TNoticeTextAccessible(label);
    return nullptr;
}

}  // namespace

TNotice::TNotice(QWidget* window) : QWidget(window), FText(nullptr)
{
    // What assistive technologies are told of a notice and its text, asked
    // for from the first notice on.
    static const bool told = (QAccessible::installFactory(NoticeInterface), true);
    Q_UNUSED(told);
    FText = new QLabel(this);
    setObjectName(QStringLiteral("Notice"));
    FText->setObjectName(QStringLiteral("NoticeText"));
    // Nothing to see, click or focus: it takes no room, paints nothing and
    // is in no tab order.
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Hidden for good, or it would appear, empty, with its window.
    hide();
}

QString TNotice::Sentence() const
{
    return FText->text();
}

void TNotice::Show(const QString& sentence)
{
    FText->setText(sentence);
    // Every sentence appears anew, the same one twice in a row too.
    QAccessibleEvent appears(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appears);
}
