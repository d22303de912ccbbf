/*
 * CustomEdit is a line edit that shows a value in display units while Value and SetValue exchange
 * it in base units, through the factor and offset that GetUnitsConversion yields for its units
 * type, display index and base index. The format string chooses text, integer, real or pair
 * handling. Keys are checked one character at a time, and the whole text is formatted and
 * range-checked on Enter or on leaving the field; a refused text gives way to the text the field
 * held when entered, and the focus comes back to the field. modified_ and textAtEntry_ decide what
 * Escape and Undo restore. FmtEditLabel is a clickable units label shared by any number of edits:
 * a click opens the units form and gives the chosen unit to every linked edit.
 */
#include "gui/widgets/fmt_edit.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <vector>
#include <cmath>

#include "common/errors.h"
#include "gui/widgets/units_form.h"

namespace velmora::gui {
namespace {

std::string s(const QString& q) { return q.toStdString(); }
QString q(const std::string& s) { return QString::fromStdString(s); }

// True when the text, or a half of a pair, holds nothing to convert: such a
// text is no number (never a zero), and the field's user hears so.
bool hasEmptyNumber(const QString& text, bool pair) {
    const QString t = text.trimmed();
    if (!pair || !t.contains('/')) return t.isEmpty();
    // For a pair, "3/" and "/4" hold an empty half; "3/4" does not.
    return t.section('/', 0, 0).trimmed().isEmpty() || t.section('/', 1).trimmed().isEmpty();
}

// The part of a pair format before its first "/".
QString firstHalf(const QString& f) {
    const int p = f.indexOf('/');
    // For example "%0.2f/%0.1f" gives "%0.2f"; a format without "/" comes back whole.
    return p < 0 ? f : f.left(p);
}

}  // namespace

CustomEdit::CustomEdit(QWidget* parent) : QLineEdit(parent) {
    // The initial "0.0" is cleared when the format turns out to be plain text.
    setText("0.0");
    // textEdited fires only on user edits, so a value set by the program never marks the field
    // modified.
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    watchUnitSystem();
}

CustomEdit::~CustomEdit() { SetUnitsLabel(nullptr); }

void CustomEdit::SetFormatStr(const QString& f) {
    formatStr_ = f;
    if (f == "%S" && text() == "0.0") clear();
}

void CustomEdit::SetUnitsType(UnitsType t) {
    unitsType_ = t;
    // Both indices are clamped to the new type, and factor and offset return to identity, so
    // ApplyUnits starts from a clean conversion.
    unitsValue_ = ClampUnitsIndex(t, unitsValue_);
    unitsBase_ = ClampUnitsIndex(t, unitsBase_);
    factor_ = 1;
    offset_ = 0;
    ApplyUnits();
}

void CustomEdit::SetUnitsValue(int index) {
    unitsValue_ = ClampUnitsIndex(unitsType_, index);
    ApplyUnits();
}

void CustomEdit::SetUnitsBase(int index) {
    unitsBase_ = ClampUnitsIndex(unitsType_, index);
    ApplyUnits();
}

void CustomEdit::SetUnitsLabel(QLabel* label) {
    if (!label) {
        if (auto* old = qobject_cast<FmtEditLabel*>(unitsLabel_.data())) old->unlink(this);
        // An edit without a label turns a text format into a one-decimal number format.
        if (IsStringFormat(s(formatStr_))) formatStr_ = "%0.1f";
        unitsLabel_ = nullptr;
        return;
    }
    // Moving to another label unlinks from the old one first, so a label never updates an edit it
    // no longer serves.
    if (unitsLabel_ && unitsLabel_ != label) SetUnitsLabel(nullptr);
    unitsLabel_ = label;
    if (auto* l = qobject_cast<FmtEditLabel*>(label)) {
        l->link(this);
        // Reapplying the units writes this edit's unit caption on the new label.
        SetUnitsValue(unitsValue_);
    }
}

QString CustomEdit::EnteredText() const {
    // While the field still shows the formatted form of what was typed, the typed text is used, so
    // Value keeps the full precision: typed "3.14159" shown as "3.14" reads as 3.14159.
    return !typedText_.isEmpty() && text() == formattedText_ ? typedText_ : text();
}

QVariant CustomEdit::Value() const {
    const QString raw = EnteredText();
    try {
        const std::string f = s(formatStr_);
        if (IsStringFormat(f)) return q(FormatString(f, s(raw)));
        // An empty number comes back as text, which callers take as no number.
        if (hasEmptyNumber(raw, IsPairFormat(f))) return raw;
        if (IsPairFormat(f)) {
            const PairValue p = ParsePair(s(raw));
            const double a = FromDisplayUnits(p.first, factor_, offset_);
            if (p.hasSeparator) {
                const double b = FromDisplayUnits(p.second, factor_, offset_);
                return q(Format(f, {a, b}));
            }
            // A pair without "/" comes back as its single number, in base units, as text.
            return q(FormatFloat("%0.4g", a));
        }
        const double v = FromDisplayUnits(TextToFloat(CleanNumberText(s(raw))), factor_, offset_);
        if (IsIntegerFormat(f)) return static_cast<qlonglong>(RoundHalfEven(v));
        return v;
    } catch (const std::exception&) {
        // Any text that fails to parse comes back unchanged, as a string.
        return raw;
    }
}

void CustomEdit::SetValue(const QVariant& v) {
    writeValue(v);
    // The value and the text it produced are kept, so ApplyUnits can convert the exact value
    // instead of reparsing rounded text.
    setValue_ = v;
    setText_ = text();
    // The program's value, shown while nothing is typed, is what Escape and
    // Undo go back to.
    if (!modified_) textAtEntry_ = text();
}

void CustomEdit::writeValue(const QVariant& v) {
    typedText_.clear();
    try {
        const std::string f = s(formatStr_);
        if (IsStringFormat(f)) {
            setText(q(FormatString(f, s(v.toString()))));
            return;
        }
        if (IsPairFormat(f)) {
            const PairValue p = ParsePair(s(v.toString()));
            const double a = ToDisplayUnits(p.first, factor_, offset_);
            // A pair without a second half shows 0 there.
            const double b = ToDisplayUnits(p.hasSeparator ? p.second : 0.0, factor_, offset_);
            setText(q(Format(f, {a, b})));
            return;
        }
        double x;
        if (v.typeId() == QMetaType::QString) x = TextToFloat(s(v.toString()));
        else {
            bool ok = false;
            x = v.toDouble(&ok);
            if (!ok) throw ConversionError("not a number");
        }
        x = ToDisplayUnits(x, factor_, offset_);
        if (IsIntegerFormat(f)) setText(q(FormatInt(f, RoundHalfEven(x))));
        else if (IsRealFormat(f)) setText(q(FormatValue(x, f, formatType_, sigDigs_)));
    } catch (const std::exception&) {
        // A value that cannot be written leaves the field empty.
        clear();
    }
}

void CustomEdit::ApplyUnits() {
    const std::string f0 = s(formatStr_);
    // Text and integer fields without units have nothing to convert.
    if (unitsType_ == utNone && (IsStringFormat(f0) || IsIntegerFormat(f0))) return;
    const bool pair = IsPairFormat(f0);
    // While the text is still what SetValue wrote, the stored value is reconverted, so no rounding
    // builds up over repeated unit changes.
    const bool unchanged = setValue_.isValid() && text() == setText_;
    const QVariant held = unchanged ? setValue_ : Value();
    double number = 0;
    if (!pair) {
        bool known = false;
        if (unchanged) number = setValue_.toDouble(&known);
        const QVariant typed = known ? QVariant(number) : Value();
        // A text that is no number keeps its characters; only the conversion, the format and the
        // label move to the new unit.
        if (typed.typeId() == QMetaType::QString) {  // not a number: the text stays, the units change
            UnitsConversion c;
            GetUnitsConversion(unitsType_, unitsValue_, unitsBase_, c);
            if (unitsType_ == utNone) return;
            factor_ = c.factor;
            offset_ = c.offset;
            if (formatType_ != ft_Manual) formatStr_ = q(c.format);
            decimals_ = FormatDecimals(s(formatStr_));
            if (unitsLabel_) unitsLabel_->setText(q(c.label));
            return;
        }
        number = typed.toDouble();
    }
    UnitsConversion c;
    c.factor = factor_;
    c.offset = offset_;
    GetUnitsConversion(unitsType_, unitsValue_, unitsBase_, c);
    factor_ = c.factor;
    offset_ = c.offset;
    // A manual format type keeps the caller's format instead of the unit's own.
    if (formatType_ != ft_Manual && unitsType_ != utNone) formatStr_ = q(c.format);
    if (IsStringFormat(s(formatStr_))) return;
    decimals_ = FormatDecimals(s(formatStr_));
    if (unitsLabel_) unitsLabel_->setText(q(c.label));
    if (pair) {
        // A pair needs a format for each half: "%0.2f" becomes "%0.2f/%0.2f".
        if (!formatStr_.contains('/')) formatStr_ = formatStr_ + "/" + formatStr_;
        SetValue(held.toString());
    } else {
        // The held number is rewritten in the new display unit.
        SetValue(number);
    }
}

void CustomEdit::RestoreText() {
    if (!modified_) return;
    setText(textAtEntry_);
    modified_ = false;
}

bool CustomEdit::FormatText(const QString& typed) {
    typedText_.clear();
    const std::string f = s(formatStr_);
    if (IsStringFormat(f)) {
        setText(q(FormatString(f, s(typed))));
        modified_ = true;
        return true;
    }
    // FormatText refuses only on range; empty, text and unparsable entries pass as typed.
    if (hasEmptyNumber(typed, IsPairFormat(f))) return true;  // stays as typed; the caller's conversion says so
    try {
        const std::string clean = CleanNumberText(s(typed));
        // The range is kept in base units and compared in display units: with factor 1.8, offset
        // 32 and a range of 0 to 100, typed values must lie in 32 to 212.
        const double lo = rangeLo_ * factor_ + offset_, hi = rangeHi_ * factor_ + offset_;
        std::vector<double> values;
        std::string out;
        if (IsPairFormat(f)) {
            const PairValue p = ParsePair(clean);
            values = p.hasSeparator ? std::vector<double>{p.first, p.second} : std::vector<double>{p.first};
            // A pair typed without "/" is formatted with the first half of the format alone.
            out = p.hasSeparator ? Format(f, {p.first, p.second}) : FormatFloat(s(firstHalf(formatStr_)), p.first);
        } else {
            const double v = TextToFloat(clean);
            values = {v};
            out = IsIntegerFormat(f) ? FormatInt(f, RoundHalfEven(v)) : FormatValue(v, f, formatType_, sigDigs_);
        }
        modified_ = true;
        for (double v : values) {
            // Either half of a pair out of range refuses the whole entry.
            if (RangeCheck(v, lo, hi)) continue;
            // Refused as typed: never moved to the limit.
            const QString caption = property("caption").toString();
            const QString unit = unitsLabel_ ? " " + unitsLabel_->text() : QString();
            refusal_ = (caption.isEmpty() ? QString() : caption + ": ") +
                       tr("%1%2 is outside %3 to %4%2")
                           .arg(q(FloatToText(v, 6)), unit, q(FloatToText(lo, 6)), q(FloatToText(hi, 6)));
            return false;
        }
        refusal_.clear();
        if (q(out) != text()) {
            // The typed text is kept beside its formatted form so EnteredText can return it.
            typedText_ = typed;
            formattedText_ = q(out);
            setText(formattedText_);
        }
        return true;
    } catch (const std::exception&) {
        return true;  // not a number: stays as typed; the caller's conversion will say so
    }
}

void CustomEdit::SignalError() { QApplication::beep(); }

void CustomEdit::refuseCharacter(QChar c) {
    SignalError();
    const QString caption = property("caption").toString();
    const QString message =
        caption.isEmpty() ? tr("This field takes a number: \u201c%1\u201d cannot be typed in it.").arg(c)
                          : tr("The %1 field takes a number: \u201c%2\u201d cannot be typed in it.").arg(caption, c);
    QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
    emit entryRefused(message);
}

bool CustomEdit::ValidateText() {
    // An unmodified field passes without a check.
    if (!modified_ || FormatText(text())) return true;
    // Refused: the value the field held comes back (never the limit), the
    // field keeps the focus and says why.
    setText(textAtEntry_);
    modified_ = false;
    if (!refusal_.isEmpty()) QToolTip::showText(mapToGlobal(rect().bottomLeft()), refusal_, this);
    // refocusing_ keeps focusInEvent from clearing modified_ or moving textAtEntry_ while the
    // focus is pulled back.
    refocusing_ = true;
    // The focus is taken back on the next event loop pass, after the focus change in progress has
    // finished.
    QTimer::singleShot(0, this, [this, why = refusal_] {
        setFocus(Qt::OtherFocusReason);
        refocusing_ = false;
        // Said once the field the focus passed through has been left again.
        if (!why.isEmpty()) emit entryRefused(why);
    });
    SignalError();
    return false;
}

void CustomEdit::CommitAndExit() {
    // A refused text neither emits exited nor moves the baseline.
    if (!ValidateText()) return;
    emit exited(this);
    modified_ = false;
    // The committed text becomes what Escape and Undo return to.
    textAtEntry_ = text();
}

bool CustomEdit::IsValidChar(QChar c) {
    // Any character offered marks the field modified, whether or not it is accepted.
    modified_ = true;
    const std::string f = s(formatStr_);
    const bool digit = c >= '0' && c <= '9';
    // Every real number may carry an exponent: 1E+5 and 1e-3 are numbers.
    const bool exponent = c == 'e' || c == 'E' || c == '+';
    if (IsPairFormat(f)) return digit || c == '-' || c == '.' || c == '/' || c == ',' || exponent;
    if (IsIntegerFormat(f)) return digit || c == '-';
    if (IsRealFormat(f)) return digit || c == '-' || c == '.' || c == ',' || exponent;
    // Text formats accept any character.
    return true;
}

namespace {
bool isUndoKey(const QKeyEvent* k) {
    // Ctrl+Z counts as Undo even where the platform's Undo sequence differs.
    return k->matches(QKeySequence::Undo) || (k->key() == Qt::Key_Z && k->modifiers() == Qt::ControlModifier);
}
bool isRedoKey(const QKeyEvent* k) {
    return k->matches(QKeySequence::Redo) ||
           (k->key() == Qt::Key_Z && k->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
}
}  // namespace

bool CustomEdit::event(QEvent* e) {
    // While modified, Escape belongs to the field (it reverts the text)
    // rather than to the dialog's cancel button or a window shortcut.
    // Undo and redo belong to the field only while it holds a typed change;
    // otherwise they reach the window, which steps through its history.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape && modified_) {
            e->accept();
            return true;
        }
        if (isUndoKey(k) || isRedoKey(k)) {
            // Redo, and Undo on an unmodified field, are left for the window.
            if (modified_ && isUndoKey(k)) e->accept();
            else e->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CustomEdit::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Backspace) {
        // Backspace is handled here, not by QLineEdit, so the field stays modified and read-only
        // or locked fields are left alone.
        if (CanModifyText() && !isReadOnly()) {
            // A selection goes whole, as Delete takes it; else the character
            // before the cursor.
            QString t = text();
            int at = cursorPosition();
            if (hasSelectedText()) {
                at = selectionStart();
                t.remove(at, selectedText().size());
            } else if (at > 0) {
                t.remove(--at, 1);
            }
            setText(t);
            setCursorPosition(at);
            modified_ = true;
        }
        e->accept();
        return;
    }
    if (isUndoKey(e)) {
        RestoreText();  // the field's own text comes back first
        e->accept();
        return;
    }
    // Redo reaching the field as a key press is swallowed; the field keeps no redo history.
    if (isRedoKey(e)) {
        e->accept();
        return;
    }
    // Copy, paste and cut go to QLineEdit; pasted text is only judged when the field is committed.
    if (mods == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (key == Qt::Key_Escape) {
        if (modified_) {
            RestoreText();
            e->accept();
        } else {
            e->ignore();  // reaches the dialog
        }
        return;
    }
    const QString t = e->text();
    // Return and Enter count as typed characters here so they reach the commit below.
    const bool isChar = !t.isEmpty() && (t.at(0).isPrint() || key == Qt::Key_Return || key == Qt::Key_Enter);
    if (!isChar || (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(e);  // cursor keys, Delete, shortcuts
        return;
    }
    e->accept();
    if (!CanModifyText() || isReadOnly()) return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ValidateText();
        return;
    }
    // A selection of two or more characters is removed before the new text goes in.
    if (selectedText().size() >= 2) {
        const int start = selectionStart();
        QString x = text();
        x.remove(start, selectedText().size());
        setText(x);
        setCursorPosition(start);
        modified_ = true;
    }
    for (const QChar c : t) {
        // Each character of a multi-character key text is judged on its own.
        if (IsValidChar(c)) insert(QString(c));
        else refuseCharacter(c);
    }
}

void CustomEdit::focusInEvent(QFocusEvent* e) {
    const bool windowSwitch = e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    // Only a refocus after a refusal or a return from another window keeps a typed change.
    if (!refocusing_ && !windowSwitch) modified_ = false;
    // Coming back from another window keeps a typed change; otherwise what
    // the field shows now is what Escape and Undo go back to.
    if (!refocusing_ && !modified_) textAtEntry_ = text();
    QLineEdit::focusInEvent(e);
}

void CustomEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Another window taking the focus (a message box, the units list) is not
    // leaving the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    // Leaving the field commits it; exited fires only when the text passes.
    if (ValidateText()) emit exited(this);
}

// --- FmtEditLabel --------------------------------------------------------------

FmtEditLabel::FmtEditLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Click to choose the units"));
}

FmtEditLabel::~FmtEditLabel() {
    // The copy is iterated, and only live edits lose their pointer back to this label.
    const auto edits = edits_;
    for (const auto& e : edits)
        if (e) e->unitsLabel_ = nullptr;
}

void FmtEditLabel::link(CustomEdit* e) {
    for (const auto& x : edits_)
        if (x == e) return;
    // An edit is linked at most once.
    edits_.append(e);
}

void FmtEditLabel::unlink(CustomEdit* e) {
    // Unlinking also drops edits that no longer exist.
    edits_.removeIf([e](const QPointer<CustomEdit>& x) { return x == e || !x; });
}

void FmtEditLabel::ChooseUnits(int index) {
    const auto edits = edits_;
    // Each live edit gets the new unit and reports its own change; the copy keeps the loop steady
    // if the list changes meanwhile.
    for (const auto& e : edits) {
        if (!e) continue;
        e->SetUnitsValue(index);
        emit e->unitsEdited(e);
    }
}

int FmtEditLabel::PopupUnits() {
    CustomEdit* first = nullptr;
    for (const auto& e : edits_)
        if (e) { first = e; break; }
    // Without a live edit there is no unit list to show, and -1 comes back.
    if (!first) return -1;
    UnitsForm form(this);
    // The form offers the first live edit's units type, with its current unit marked.
    form.Fill(first->unitsType(), first->UnitsValue());
    form.move(QCursor::pos() + QPoint(5, 5));
    form.exec();
    return form.SelectedIndex();
}

void FmtEditLabel::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (edits_.isEmpty()) {
        // A label with no linked edits only reports the click.
        emit clicked();
        return;
    }
    const int index = PopupUnits();
    ChooseUnits(index);
    emit clicked();
}

}  // namespace velmora::gui
