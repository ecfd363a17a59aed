#pragma once

#include "analysis/HtmlReport.h"

#include <QString>

// The planning-and-design window's texts that its report shows; members are named after the
// window's fields and labels.
struct PlanningReportTexts : HtmlReport::ProjectDataTexts {
    int radgro_type = 0; // item index: 0 planning, any other design
    // geometry
    QString edt_lannum;
    QString edt_width;
    QString edt_shoulder;
    QString edt_fwidth;
    // heavy vehicles and design level
    QString edt_pcu;
    QString edt_heavy;
    QString edt_fhv;
    int cbo_lev = 2; // item index: 0 ... 4 are "A" ... "E", any other "F"
    QString lab_msf;
    // demand
    QString edt_adt;
    QString edt_K;
    QString edt_D;
    QString edt_flow;
    QString edt_PHF;
    QString edt_p15flow;
    QString lab_frateshow;
    QString edt_carrate;
    QString lab_inner;
    // results
    QString lab_lanN;
    QString lab_langive;
    QString lab_avsshow;
    QString lab_denshow;
    QString lab_frashow;
    QString lab_occshow;
    QString lab_levshow;
    QString lab_un; // the note's caption
};

// The planning report page in the running edition (write it with HtmlReport::write).
QString planningReport(const PlanningReportTexts &texts, const QString &watermarkPath,
                       const QString &logoPath);
