/*
 * Moves a project's values between a window's child controls and a ProjectFile::Project, finding
 * each control by the object name ProjectFile gives its field. collect walks the fields of a type
 * and reads every control that exists. fill walks the same field list, writes only the fields the
 * read held, sets each linked up-down right after its field, and rethrows the read's error. Date,
 * combo and radio-group fields are handled by widget type; every other field goes through
 * ProjectFile::text as plain text.
 */
#include "app/ProjectForms.h"

#include "platform/Edit.h"
#include "platform/UpDown.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QWidget>

namespace ProjectForms {
namespace {

// Null when the window has no child with the field's object name; both callers then skip the
// field.
QWidget *control(const QWidget *window, ProjectFile::Field field) {
    return window->findChild<QWidget *>(ProjectFile::objectName(field));
}

// Only line edits and labels carry text here; any other widget reads as an empty string.
QString textOf(const QWidget *w) {
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    return {};
}

// A widget that is neither a line edit nor a label is left unchanged.
void setTextOf(QWidget *w, const QString &text) {
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
}

} // namespace

ProjectFile::Project collect(const QWidget *window, ProjectFile::Type type) {
    using ProjectFile::Field;
    ProjectFile::Project p;
    p.type = type;
    // Fields come in ProjectFile's order for the type; a field without a control keeps the value a
    // default Project gives it.
    for (Field field : ProjectFile::fields(type)) {
        const QWidget *w = control(window, field);
        if (!w)
            continue;
        if (field == Field::DateTimePicker) {
            if (auto *picker = qobject_cast<const QDateTimeEdit *>(w))
                p.DateTimePicker = picker->date();
        } else if (field == Field::cbo_lev) {
            if (auto *box = qobject_cast<const QComboBox *>(w))
                p.cbo_lev = box->currentIndex();
        } else if (field == Field::radgro_type) {
            // The radio group's choice travels through a dynamic property named itemIndex; a
            // widget without that property yields 0.
            p.radgro_type = w->property("itemIndex").toInt();
        } else if (QString *t = ProjectFile::text(p, field)) {
            *t = textOf(w);
        }
    }
    return p;
}

void fill(QWidget *window, const ProjectFile::ReadResult &read) {
    using ProjectFile::Field;
    const auto links = ProjectFile::upDownLinks(read.project.type);
    for (Field field : ProjectFile::fields(read.project.type)) {
        // A field the read did not hold leaves its control as it was. When the missing field is
        // the date and the read carries an error, fields before it in the list are already filled
        // and those after it are not touched.
        if (!read.has(field)) {
            // The date that did not convert stops the fill here.
            if (field == Field::DateTimePicker && read.error)
                throw *read.error;
            continue;
        }
        QWidget *w = control(window, field);
        if (!w)
            continue;
        if (field == Field::DateTimePicker) {
            if (auto *picker = qobject_cast<QDateTimeEdit *>(w)) {
                // A date set by the program is no change of the user's.
                const QSignalBlocker quiet(picker);
                picker->setDate(read.project.DateTimePicker);
            }
        } else if (field == Field::cbo_lev) {
            if (auto *box = qobject_cast<QComboBox *>(w))
                box->setCurrentIndex(read.project.cbo_lev);
        } else if (field == Field::radgro_type) {
            w->setProperty("itemIndex", read.project.radgro_type);
        } else if (const QString *t = ProjectFile::text(read.project, field)) {
            setTextOf(w, *t);
        }
        // Each link names the field its up-down belongs to; the up-down is set only after the
        // field's own text is in place, and a text that gives no position leaves the up-down
        // alone.
        for (const auto &link : links) {
            if (link.field != field)
                continue;
            auto *ud = window->findChild<UpDown *>(QString::fromLatin1(link.upDown));
            // The position is derived from the stored text with the link's scale, the same text
            // just written to the field.
            const QString &stored = *ProjectFile::text(read.project, field);
            const auto position = ProjectFile::upDownPosition(stored, link.scale);
            if (ud && position) {
                ud->setPosition(*position);
                // An up-down writes its clamped whole position into its field; the field
                // keeps the value as stored.
                if (textOf(w) != stored)
                    setTextOf(w, stored);
            }
        }
    }
    // An error that did not stop the loop at the date surfaces only after every held field was
    // filled.
    if (read.error)
        throw *read.error;
}

// Only children of type Edit are reset; other widgets keep whatever flag they have.
void clearModifiedFlags(QWidget *window) {
    for (Edit *edit : window->findChildren<Edit *>())
        edit->setModified(false);
}

} // namespace ProjectForms
