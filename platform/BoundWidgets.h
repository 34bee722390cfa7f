#pragma once
// Widgets bound to fields by name: line edits, labels, check boxes and the comment's text editors.
//
// Each time the current record changes they show its field: Null as "" (unticked for a check box),
// a number in short French form ("12,5") or with the decimals of its display format ("12,50"), a
// Boolean in a check box, a text as it stands. They never write anything themselves: update() of an
// added or edited record reads them back (see RecordsetListener::boundValues).

#include "platform/Recordset.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace tv::platform {

// How a bound widget shows a number.
struct FieldFormat {
    int decimals = -1; // -1: short form, no trailing zeros ("12,5"); n: exactly n decimals ("12,50")

    // "0.00" or "0,00" -> 2 decimals; "0" -> 0; "" -> short form.
    static FieldFormat fromPattern(const QString &pattern);
    // The text shown for a value of a field.
    QString display(const FieldValue &value) const;
};

class BoundWidgets {
public:
    void bind(QLineEdit *widget, const QString &field, FieldFormat format = {});
    void bind(QLabel *widget, const QString &field, FieldFormat format = {});
    void bind(QCheckBox *widget, const QString &field);
    void bind(QTextEdit *widget, const QString &field);
    void bind(QPlainTextEdit *widget, const QString &field);
    void unbind(QWidget *widget);
    int count() const { return int(bindings_.size()); }

    // Shows the current record of `recordset` (nothing when there is none) in every bound widget.
    void show(const Recordset &recordset);
    // The values the widgets hold, by ordinal in `recordset`, with whether each was changed since
    // show(). Widgets bound to a field the recordset does not have are left out.
    QList<RecordsetListener::BoundValue> values(const Recordset &recordset) const;

private:
    enum class Kind { LineEdit, Label, CheckBox, TextEdit, PlainTextEdit };
    struct Binding {
        QPointer<QWidget> widget;
        Kind kind;
        QString field;
        FieldFormat format;
        QString shownText;       // what show() left in the widget
        bool shownChecked = false;
    };

    void add(QWidget *widget, Kind kind, const QString &field, FieldFormat format);
    static void put(Binding &binding, const FieldValue &value);
    static QString textOf(const Binding &binding);

    QList<Binding> bindings_;
};

} // namespace tv::platform
