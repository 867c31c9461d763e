/*
 * Shows records as a fixed number of panel rows, each a line of labels with the fields' widths,
 * moved by its own scroll bar rather than a scroll area. setFields and setPanelCount rebuild the
 * labels, and setRecords loads data and resets the scroll range and the current row. refresh fills
 * every panel from firstShownRow, which is the scroll bar's value. Clicks reach the list through
 * an event filter on each panel frame, and keys and the wheel move the current row or the scroll.
 */
#include "RecordPanelList.h"

#include "ZebraDelegate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

namespace {

constexpr int DefaultPanelCount = 12;
const QMargins PanelMargins(6, 3, 6, 3);

// Only the Window and WindowText colours change; the widget needs autoFillBackground for its
// Window colour to be painted.
void paint(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// A row of labels with the fields' widths; numbers to the right.
QList<QLabel *> addLabels(QWidget *row, const QList<GridColumn> &fields)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(PanelMargins);
    layout->setSpacing(6);
    QList<QLabel *> labels;
    for (const GridColumn &field : fields) {
        auto *label = new QLabel(row);
        label->setFixedWidth(field.width);
        label->setAlignment((field.isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        layout->addWidget(label);
        labels << label;
    }
    // The closing stretch keeps the labels at their fixed widths, packed to the left.
    layout->addStretch();
    return labels;
}

} // namespace

// m_captions and m_body start as empty placeholders so that rebuild, reached through
// setPanelCount, finds widgets in the layout to replace.
RecordPanelList::RecordPanelList(QWidget *parent)
    : QFrame(parent), m_captions(new QWidget(this)), m_body(new QWidget(this)),
      m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    auto *rows = new QHBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(m_body, 1);
    rows->addWidget(m_scrollBar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_captions);
    layout->addLayout(rows, 1);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &RecordPanelList::refresh);
    setPanelCount(DefaultPanelCount);
}

void RecordPanelList::setFields(const QList<GridColumn> &fields)
{
    m_fields = fields;
    rebuild();
    // clear runs after rebuild so that the empty record set carries the new field names, which
    // setRecords checks.
    clear();
}

void RecordPanelList::setPanelCount(int count)
{
    // Every panel, old or new, then gets a fresh frame and labels from rebuild.
    m_panels.resize(count);
    rebuild();
}

void RecordPanelList::rebuild()
{
    // Fresh rows replace the old ones, which go with their containers.
    auto *captions = new QWidget(this);
    captions->setAutoFillBackground(true);
    QFont bold = captions->font();
    bold.setBold(true);
    captions->setFont(bold);
    const QList<QLabel *> captionLabels = addLabels(captions, m_fields);
    for (int i = 0; i < m_fields.size(); ++i)
        captionLabels.at(i)->setText(m_fields.at(i).caption());

    auto *body = new QWidget(this);
    body->setAutoFillBackground(true);
    paint(body, ZebraDelegate::EvenRowColor, ZebraDelegate::TextColor);
    auto *panels = new QVBoxLayout(body);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(1);
    for (Panel &panel : m_panels) {
        panel.frame = new QFrame(body);
        panel.frame->setAutoFillBackground(true);
        // One line of text plus the label margins and 4 pixels.
        panel.frame->setFixedHeight(fontMetrics().height() + PanelMargins.top() + PanelMargins.bottom() + 4);
        // Lets eventFilter turn clicks on this frame into row selection.
        panel.frame->installEventFilter(this);
        panel.labels = addLabels(panel.frame, m_fields);
        panels->addWidget(panel.frame);
    }
    panels->addStretch();

    // The old widget is hidden at once and deleted later, taking the old panel frames and labels
    // with it, and the member pointer moves to the replacement.
    const auto replace = [this](QWidget *&old, QWidget *replacement) {
        // The layout hands back the old widget's item for the caller to delete.
        const std::unique_ptr<QLayoutItem> item(layout()->replaceWidget(old, replacement));
        old->hide();
        old->deleteLater();
        old = replacement;
    };
    replace(m_captions, captions);
    replace(m_body, body);
    // Fills the new labels from the records already held.
    refresh();
}

void RecordPanelList::load(Query &query)
{
    setRecords(RecordSet::read(query));
}

void RecordPanelList::clear()
{
    setRecords(RecordSet(fieldNames(m_fields), {}));
}

void RecordPanelList::setRecords(const RecordSet &records)
{
    // Each field is checked against the records before any state changes.
    for (const GridColumn &field : m_fields)
        records.requireField(field.field);
    m_records = records;
    // Resetting to -1 makes setCurrentRow(0) count as a change and emit currentRowChanged, even
    // when row 0 was current before.
    m_current = -1;
    // With 30 rows and 12 panels the range is 0 to 18, so the last value shows rows 18 to 29;
    // fewer rows than panels give a range of 0 alone.
    m_scrollBar->setRange(0, qMax(0, rowCount() - panelCount()));
    m_scrollBar->setPageStep(panelCount());
    m_scrollBar->setValue(0);
    setCurrentRow(0);
    // Needed when setCurrentRow returns early, as it does for an empty set, where -1 is already
    // current.
    refresh();
}

int RecordPanelList::firstShownRow() const
{
    return m_scrollBar->value();
}

void RecordPanelList::setCurrentRow(int row)
{
    // Clamped to the records, or -1 when there are none: Up on row 0 stays on 0, and PageDown past
    // the end lands on the last row.
    row = rowCount() == 0 ? -1 : qBound(0, row, rowCount() - 1);
    // Scrolls just enough to show the row. A row above the view becomes the first panel and one
    // below becomes the last: with 12 panels, row 20 scrolls to 9, showing rows 9 to 20.
    if (row >= 0 && row < firstShownRow())
        m_scrollBar->setValue(row);
    else if (row >= firstShownRow() + panelCount())
        m_scrollBar->setValue(row - panelCount() + 1);
    if (row == m_current)
        return;
    m_current = row;
    refresh();
    emit currentRowChanged(row);
}

ColumnKind RecordPanelList::kindOf(const QString &field) const
{
    // A field that is not among the columns counts as Text, so its value comes back as stored.
    const int index = RecordSet::fieldIndex(fieldNames(m_fields), field);
    return index < 0 ? ColumnKind::Text : m_fields.at(index).kind;
}

QVariant RecordPanelList::value(int row, const QString &field) const
{
    return cellformat::typed(kindOf(field), m_records.value(row, field));
}

QLabel *RecordPanelList::label(int panel, const QString &field) const
{
    // Panel indexes count from the first shown panel, not from record rows.
    return m_panels.at(panel).labels.at(RecordSet::requireField(fieldNames(m_fields), field));
}

void RecordPanelList::refresh()
{
    for (int i = 0; i < m_panels.size(); ++i) {
        const Panel &panel = m_panels.at(i);
        const int row = firstShownRow() + i;
        // Panels past the last record are blanked and painted in the odd-row colour.
        const bool shown = row < rowCount();
        if (row == m_current)
            paint(panel.frame, ZebraDelegate::SelectedRowColor, ZebraDelegate::SelectedTextColor);
        else
            paint(panel.frame, ZebraDelegate::OddRowColor, ZebraDelegate::TextColor);
        for (int f = 0; f < m_fields.size(); ++f) {
            const GridColumn &field = m_fields.at(f);
            QLabel *label = panel.labels.at(f);
            const QString text =
                shown ? cellformat::display(field.kind, m_records.value(row, field.field)) : QString();
            // Cut with "…" as the grid does, not in the middle of a letter.
            label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
        }
    }
}

bool RecordPanelList::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (press || event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < m_panels.size(); ++i) {
            const int row = firstShownRow() + i;
            // Only a panel that holds a record reacts; clicks on blank panels go on to QFrame's
            // filter.
            if (watched != m_panels.at(i).frame || row >= rowCount())
                continue;
            // The list takes focus so that the arrow keys work after a click.
            setFocus(Qt::MouseFocusReason);
            setCurrentRow(row);
            if (press)
                emit rowClicked(row);
            else
                emit rowDoubleClicked(row);
            // Consumes the click so that the frame itself does not handle it.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void RecordPanelList::keyPressEvent(QKeyEvent *event)
{
    // Every move goes through setCurrentRow, which clamps and scrolls; PageUp and PageDown jump by
    // the number of panels.
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentRow(m_current - 1);
        break;
    case Qt::Key_Down:
        setCurrentRow(m_current + 1);
        break;
    case Qt::Key_PageUp:
        setCurrentRow(m_current - panelCount());
        break;
    case Qt::Key_PageDown:
        setCurrentRow(m_current + panelCount());
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        break;
    case Qt::Key_End:
        setCurrentRow(rowCount() - 1);
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

void RecordPanelList::wheelEvent(QWheelEvent *event)
{
    // A wheel notch usually reports 120, so it scrolls three rows, and rolling forward moves
    // toward the first row. The scroll bar clamps the value and its valueChanged calls refresh;
    // the current row does not move.
    m_scrollBar->setValue(m_scrollBar->value() - event->angleDelta().y() / 40);
}
