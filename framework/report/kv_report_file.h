#pragma once
// A file written under a temporary name beside its target and moved over the
// target only when complete, so that a failed export never leaves half a file.
#include <QString>

class TKVReportTargetFile {
public:
    explicit TKVReportTargetFile(const QString &target);
    ~TKVReportTargetFile();
    TKVReportTargetFile(const TKVReportTargetFile &) = delete;
    TKVReportTargetFile &operator=(const TKVReportTargetFile &) = delete;
    // Where to write.
    const QString &TempPath() const { return m_temp; }
    // Replaces the target by the written file. Raises EKVError.
    void Commit();

private:
    QString m_target;
    QString m_temp;
    bool m_done = false;
};
