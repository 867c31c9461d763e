/*
 * Builds a hidden strip bound to one BackgroundSearch. Its started signal arms a single-shot timer
 * that shows the strip after delayMs, and finished stops that timer and hides the strip. The
 * strip's button is wired to the search's cancel slot.
 */
#include "SearchProgress.h"

#include "BackgroundSearch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

SearchProgress::SearchProgress(BackgroundSearch *search, QWidget *parent, const QString &text)
    : QFrame(parent), m_cancel(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(QStringLiteral("searchProgress"));
    setFrameShape(QFrame::StyledPanel);
    auto *bar = new QProgressBar(this);
    // No known end: the bar runs back and forth.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(240);
    m_cancel->setObjectName(QStringLiteral("cancelSearch"));
    // A press on Enter in the filters goes on searching, never cancelling.
    m_cancel->setAutoDefault(false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(bar);
    layout->addWidget(new QLabel(text, this));
    layout->addStretch();
    layout->addWidget(m_cancel);
    hide();

    m_delay.setSingleShot(true);
    m_delay.setInterval(delayMs);
    connect(&m_delay, &QTimer::timeout, this, &QWidget::show);
    // A start while the strip is already up, or while the delay is already running, leaves the
    // timer alone, so repeated starts do not push the showing back.
    connect(search, &BackgroundSearch::started, this, [this] {
        if (isHidden() && !m_delay.isActive())
            m_delay.start();
    });
    connect(search, &BackgroundSearch::finished, this, [this] {
        m_delay.stop();
        hide();
    });
    connect(m_cancel, &QPushButton::clicked, search, &BackgroundSearch::cancel);
}
