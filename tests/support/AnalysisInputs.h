#pragma once

#include <QString>

#include <span>

class AnalysisForm;
class Edit;
struct AppFrame;

// What the two analysis windows' input tests share: marks that show a computation or a
// report rewrite, a field left or retyped as the user does it, and the check that every
// field's keys and exit reach its rule.
namespace AnalysisInputs {

// Marks the results and removes the report, so that a computation or a rewrite shows.
void watch(const AnalysisForm *w);
bool computed(const AnalysisForm *w);
bool reportWritten(const AnalysisForm *w);

// Leaves the focused field for another control, as a click or Tab would.
void leave(const AnalysisForm *w, const Edit *from);

// Replaces the user's text of a field with `text` (empty: deletes it), as typed.
void retype(Edit *e, const QString &text);

// A field of a window: its help contexts in each edition (0: F1 does nothing), the warning
// that emptying it gives in each edition ("" for project data, which is never refused) and
// its text afterwards.
struct FieldRow {
    const char *field;
    int zhHelp, enHelp;
    const char *zh, *en, *restored;
};

// The columns english, field, help, message and restored, and in each edition a row of each
// numeric field given, then of each project-data field.
void addFieldRows(std::span<const FieldRow> numericRows);

// The row's check on the frame's new window w, made in the row's edition: unchanged, Enter
// and leaving do nothing and F1 opens the field's help; changed and left, the exit commits as
// Enter does (a project-data field rewrites the report, a numeric one warns and is restored).
void checkFieldReachesItsRule(AppFrame &frame, AnalysisForm *w);

} // namespace AnalysisInputs
