/*
 * Creates the branch and period fields under the given parent, names each one, and sets each
 * behind its label in one horizontal row. The row itself gets no parent here, so the screen that
 * builds the filter places row in its own layout and appends its buttons to it.
 */
#include "PeriodFilter.h"

#include "common/DateEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Sets the object name and returns the same pointer, so a field can be created and named inside
// the member initialiser list.
template <typename Field>
Field *named(Field *field, const QString &name)
{
    field->setObjectName(name);
    return field;
}

} // namespace

PeriodFilter::PeriodFilter(QWidget *parent)
    : edtFilial(named(new QLineEdit(parent), QStringLiteral("edtFilial"))),
      edtFantasia(named(new QLineEdit(parent), QStringLiteral("edtFantasia"))),
      Data1(named(new DateEdit(parent), QStringLiteral("Data1"))),
      data2(named(new DateEdit(parent), QStringLiteral("data2"))), row(new QHBoxLayout)
{
    edtFilial->setMaximumWidth(80);
    // Fantasia only shows the branch name; it is not typed into.
    edtFantasia->setEnabled(false);
    edtFantasia->setMinimumWidth(220);
    row->setSpacing(6);
    const auto labelled = [&](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, parent);
        label->setBuddy(field);
        row->addWidget(label);
        row->addWidget(field);
        row->addSpacing(10);
    };
    labelled(QStringLiteral("Filial:"), edtFilial);
    labelled(QStringLiteral("Fantasia:"), edtFantasia);
    labelled(QStringLiteral("Data Inicial:"), Data1);
    labelled(QStringLiteral("Data Final:"), data2);
}
