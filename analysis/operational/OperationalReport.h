#pragma once

#include "analysis/HtmlReport.h"

#include <QString>

// The operational window's texts that its report shows; members are named after the
// window's fields and labels.
struct OperationalReportTexts : HtmlReport::ProjectDataTexts {
    // geometry
    QString edt_lannum;
    QString edt_width;
    QString edt_shoulder;
    QString edt_fwidth;
    // heavy vehicles
    QString edt_pcu;
    QString edt_heavy;
    QString edt_fhv;
    // demand
    QString edt_flow;
    QString edt_PHF;
    QString edt_p15flow;
    QString lab_frateshow;
    QString edt_carrate;
    QString lab_inner;
    // results
    QString lab_frashow;
    QString lab_avsshow;
    QString lab_denshow;
    QString lab_occshow;
    QString lab_levshow;
};

// The operational report page in the running edition (write it with HtmlReport::write).
QString operationalReport(const OperationalReportTexts &texts, const QString &watermarkPath,
                          const QString &logoPath);
