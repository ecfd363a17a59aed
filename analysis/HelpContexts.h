#pragma once

#include "platform/Edition.h"

#include <QByteArray>
#include <QStringView>

#include <array>
#include <string_view>

// The help-context numbers of the analysis windows' input fields: F1 in a field opens the help
// page registered under its number. 0 means the field has none, and F1 does nothing there.
namespace HelpContexts {

enum class Window { Operational, Planning };

struct Entry {
    std::string_view field; // the control's object name
    int chinese;
    int englishOperational;
    int englishPlanning;
    bool planningOnly;
};

inline constexpr std::array entries{
    Entry{"edt_anaman", 10005, 30007, 30007, false},
    Entry{"edt_compan", 10005, 30008, 30008, false},
    Entry{"edt_jurisdict", 10005, 30009, 30009, false},
    Entry{"edt_anatime", 10005, 30010, 30010, false},
    Entry{"edt_FD", 10005, 30011, 30011, false},
    Entry{"edt_OD", 10005, 30012, 30012, false},
    Entry{"DateTimePicker", 10005, 30013, 30013, false},
    Entry{"edt_anayear", 10005, 30014, 30014, false},
    Entry{"edt_prodescript", 10005, 30015, 30015, false},
    Entry{"edt_flow", 10040, 30017, 30017, false},
    Entry{"edt_adt", 10044, 30017, 30017, true},
    Entry{"edt_pcu", 10066, 30019, 30019, false},
    Entry{"edt_K", 10068, 30019, 30019, true},
    Entry{"edt_D", 10069, 30019, 30019, true},
    Entry{"edt_fwidth", 10005, 30019, 30019, false},
    Entry{"edt_carrate", 10005, 30019, 30019, false},
    Entry{"edt_heavy", 10005, 0, 30019, false},
    Entry{"edt_p15flow", 10070, 30025, 30025, false},
    Entry{"edt_PHF", 10071, 30024, 30024, false},
    Entry{"edt_lannum", 10005, 30026, 30026, false},
    Entry{"edt_width", 10005, 30026, 30026, false},
    Entry{"edt_shoulder", 10005, 30026, 30026, false},
    Entry{"edt_fhv", 10005, 0, 0, false},
    Entry{"cbo_lev", 10005, 0, 0, true},
};

// The context number of a field in a window of the given edition; 0 when it has none.
constexpr int lookup(std::string_view field, Edition edition, Window window) {
    for (const Entry &e : entries) {
        if (e.field != field)
            continue;
        if (e.planningOnly && window != Window::Planning)
            return 0;
        if (edition == Edition::Chinese)
            return e.chinese;
        return window == Window::Planning ? e.englishPlanning : e.englishOperational;
    }
    return 0;
}

inline int lookup(QStringView field, Edition edition, Window window) {
    const QByteArray name = field.toLatin1();
    return lookup(std::string_view(name.constData(), size_t(name.size())), edition, window);
}

static_assert(lookup("edt_flow", Edition::Chinese, Window::Operational) == 10040);
static_assert(lookup("edt_heavy", Edition::English, Window::Operational) == 0);
static_assert(lookup("edt_heavy", Edition::English, Window::Planning) == 30019);

} // namespace HelpContexts
