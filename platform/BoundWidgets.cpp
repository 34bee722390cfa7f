/*
 * Keeps one binding for each bound widget: a guarded pointer to it, its kind, its field name, its
 * number format, and what show() last left in it. show() writes the current record's values into
 * the widgets and records what each widget then holds. values() reads the widgets back and
 * compares them with that record, so only a widget the user edited since the last show() is
 * reported as changed. Binding a widget again replaces its earlier binding.
 */
#include "platform/BoundWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace tv::platform {

FieldFormat FieldFormat::fromPattern(const QString &pattern) {
    const QString p = pattern.trimmed();
    if (p.isEmpty()) return {};
    // The number of decimals is the count of characters after the first '.' or ','. For example,
    // "0.00" has its separator at index 1, so 4 - 1 - 1 = 2; "0" has no separator and gives 0.
    int separator = p.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    return {separator < 0 ? 0 : int(p.size()) - separator - 1};
}

QString FieldFormat::display(const FieldValue &value) const {
    // Only a number with a fixed count of decimals is formatted here; any other value, or a format
    // left at -1, shows as its own text.
    if (value.kind() == FieldValue::Kind::Number && decimals >= 0)
        return QString::fromStdString(value.toNumber()->toText(decimals));
    return value.toText();
}

void BoundWidgets::bind(QLineEdit *widget, const QString &field, FieldFormat format) {
    add(widget, Kind::LineEdit, field, format);
}
void BoundWidgets::bind(QLabel *widget, const QString &field, FieldFormat format) {
    add(widget, Kind::Label, field, format);
}
void BoundWidgets::bind(QCheckBox *widget, const QString &field) { add(widget, Kind::CheckBox, field, {}); }
void BoundWidgets::bind(QTextEdit *widget, const QString &field) { add(widget, Kind::TextEdit, field, {}); }
void BoundWidgets::bind(QPlainTextEdit *widget, const QString &field) { add(widget, Kind::PlainTextEdit, field, {}); }

void BoundWidgets::add(QWidget *widget, Kind kind, const QString &field, FieldFormat format) {
    // Unbinding first keeps each widget bound to one field at most; it also drops bindings whose
    // widget has been destroyed.
    unbind(widget);
    Binding binding{widget, kind, field, format, {}, false};
    // This baseline makes values() report no change for a widget nobody has edited since it was
    // bound.
    binding.shownText = textOf(binding);
    if (kind == Kind::CheckBox) binding.shownChecked = static_cast<QCheckBox *>(widget)->isChecked();
    bindings_.append(binding);
}

void BoundWidgets::unbind(QWidget *widget) {
    bindings_.removeIf([widget](const Binding &b) { return b.widget == widget || b.widget.isNull(); });
}

QString BoundWidgets::textOf(const Binding &binding) {
    QWidget *w = binding.widget.data();
    if (!w) return {};
    switch (binding.kind) {
    case Kind::LineEdit: return static_cast<QLineEdit *>(w)->text();
    case Kind::Label: return static_cast<QLabel *>(w)->text();
    case Kind::TextEdit: return static_cast<QTextEdit *>(w)->toPlainText();
    case Kind::PlainTextEdit: return static_cast<QPlainTextEdit *>(w)->toPlainText();
    // A check box has no text; its state is kept in shownChecked instead.
    case Kind::CheckBox: return {};
    }
    return {};
}

void BoundWidgets::put(Binding &binding, const FieldValue &value) {
    // The widget is not null-checked here; show(), the only caller, skips destroyed widgets.
    QWidget *w = binding.widget.data();
    const QString text = binding.format.display(value);
    switch (binding.kind) {
    case Kind::LineEdit: static_cast<QLineEdit *>(w)->setText(text); break;
    case Kind::Label: static_cast<QLabel *>(w)->setText(text); break;
    case Kind::TextEdit: static_cast<QTextEdit *>(w)->setPlainText(text); break;
    case Kind::PlainTextEdit: static_cast<QPlainTextEdit *>(w)->setPlainText(text); break;
    case Kind::CheckBox: static_cast<QCheckBox *>(w)->setChecked(value.toBool()); break;
    }
    // Read back: a line edit may cut a text longer than its maximum length.
    binding.shownText = textOf(binding);
    if (binding.kind == Kind::CheckBox) binding.shownChecked = static_cast<QCheckBox *>(w)->isChecked();
}

void BoundWidgets::show(const Recordset &recordset) {
    // A handler run by a widget's change signal may bind or unbind widgets: work on a copy.
    const QList<Binding> current = bindings_;
    for (int i = 0; i < current.size(); ++i) {
        if (current[i].widget.isNull()) continue;
        const int ordinal = recordset.ordinalOf(current[i].field);
        if (ordinal < 0) continue;
        Binding binding = current[i];
        // With no current record, every bound widget is emptied (a Null value).
        put(binding, recordset.hasCurrent() ? recordset.value(ordinal) : FieldValue());
        // The results are copied back into the live list by widget, because bindings_ may have
        // changed while the widget ran its handlers; a widget unbound meanwhile gets nothing.
        for (Binding &b : bindings_)
            if (b.widget == binding.widget) {
                b.shownText = binding.shownText;
                b.shownChecked = binding.shownChecked;
            }
    }
}

QList<RecordsetListener::BoundValue> BoundWidgets::values(const Recordset &recordset) const {
    QList<RecordsetListener::BoundValue> result;
    for (const Binding &b : bindings_) {
        if (b.widget.isNull()) continue;
        const int ordinal = recordset.ordinalOf(b.field);
        if (ordinal < 0) continue;
        if (b.kind == Kind::CheckBox) {
            const bool checked = static_cast<QCheckBox *>(b.widget.data())->isChecked();
            result.append({ordinal, FieldValue::boolean(checked), checked != b.shownChecked});
        } else {
            const QString text = textOf(b);
            // The value is always given as a text, whatever the field's type.
            result.append({ordinal, FieldValue(text), text != b.shownText});
        }
    }
    return result;
}

} // namespace tv::platform
