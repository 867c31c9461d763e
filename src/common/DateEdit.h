#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFrame;

// A date typed and shown as dd/MM/yyyy that may also be left empty: the empty text means
// no date. Typing is limited to digits and slashes; a text that is not a real date (31/02/2026,
// a half-typed 05/03) stays as typed, is marked in red and refused by date().
// The button at its right opens a calendar (month names from the Brazilian locale).
class DateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    // Blank text.
    bool isEmpty() const;
    // Empty, or a real date: date() will not throw.
    bool isValid() const;
    // A null QDate when empty; the date typed; throws UserError "Data inválida no campo <caption>:
    // <text>" for anything else ("Data inválida: <text>" for a field without a caption).
    QDate date() const;
    // A null date empties the field.
    void setDate(const QDate &date);

    QCalendarWidget *calendar() const { return m_calendar; }

    // What the user knows the field by: the "caption" property when set, otherwise the text of
    // the label whose buddy it is, without its colon; empty when it has neither.
    QString caption() const;

public slots:
    void showCalendar();

private:
    // The date a text stands for (dd/MM/yyyy, d/M/yyyy or ddMMyyyy); null if none.
    static QDate parse(const QString &text);
    void markInvalid(bool invalid);
    void checkWhileTyping();
    void finishEditing();

    QFrame *m_popup;
    QCalendarWidget *m_calendar;
};
