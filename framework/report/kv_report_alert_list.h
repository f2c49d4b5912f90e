#pragma once
// The printed form of an alert list: one line per alert with its kind and text,
// and the counts of errors and warnings at the end.
#include "framework/report/kv_report_model.h"

#include <QImage>

class TKVAlertList;

namespace KVReportAlertList {
// The pictures of the two kinds, printed before the kind's name when given.
struct TPictures {
    QImage Error;
    QImage Warning;
};
// printed: the print date and time of the header.
TKVReportDocument Build(const TKVAlertList &list,
                        const QString &reportTitle,
                        const QDateTime &printed,
                        const TPictures *pictures = nullptr);
} // namespace KVReportAlertList
