#pragma once

#include "GridColumn.h"
#include "RecordSet.h"

#include <QFrame>
#include <QList>

class Query;
class QLabel;
class QScrollBar;

// A list that draws each record as a panel of labels, one field beside the other under a row
// of captions; a fixed number of panels is shown and the records scroll through them. One
// record is current (its panel drawn dark); a click makes a record current.
class RecordPanelList : public QFrame {
    Q_OBJECT

public:
    explicit RecordPanelList(QWidget *parent = nullptr);

    // The fields each panel shows, left to right: field, caption (title), width, kind.
    void setFields(const QList<GridColumn> &fields);
    void setPanelCount(int count);
    int panelCount() const { return static_cast<int>(m_panels.size()); }

    void load(Query &query);
    void setRecords(const RecordSet &records);
    void clear();

    int rowCount() const { return m_records.rowCount(); }
    // -1 when there are no records.
    int currentRow() const { return m_current; }
    // Also scrolls the record into view.
    void setCurrentRow(int row);
    // The record shown in the top panel.
    int firstShownRow() const;
    // The row's value of a field, typed after the field's kind when it is one of the fields
    // shown; any other field of the result as it came. Unknown fields throw DbError.
    QVariant value(int row, const QString &field) const;
    // The label of a panel (0 = top) that shows a field.
    QLabel *label(int panel, const QString &field) const;

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    void currentRowChanged(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Panel {
        QFrame *frame = nullptr;
        QList<QLabel *> labels;
    };

    void rebuild();
    void refresh();
    ColumnKind kindOf(const QString &field) const;

    QList<GridColumn> m_fields;
    RecordSet m_records;
    int m_current = -1;
    QList<Panel> m_panels;
    QWidget *m_captions;
    QWidget *m_body;
    QScrollBar *m_scrollBar;
};
