/*
 * Fills the caption-only Screen with a word-wrapped notice and a Fechar button at the bottom
 * right, at a small starting size.
 */
#include "UnbuiltScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UnbuiltScreen::UnbuiltScreen(ScreenRegistry &registry, Ui &ui, const QString &instanceName,
                             const QString &caption)
    : Screen(registry, ui, instanceName, caption)
{
    lblAviso =
        new QLabel(QStringLiteral("Esta tela ainda não está disponível nesta versão do Vantrel."), this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // Fechar calls QWidget::close, the same close a title-bar button gives, whether the screen was
    // opened modal or modeless.
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblAviso);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(420, 140);
}
