#pragma once
// The working context of the report tests: a database made from the template with
// the seeded rows, the current operator and quarter in the application variables,
// and a preview that keeps what the modules hand to it.
#include "entities/model/entities_services.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/kv_data_connection.h"
#include "framework/report/kv_report_layout.h"
#include "framework/system/kv_service_registry.h"
#include "tests/support/test_database.h"
#include "tests/support/test_report_seed.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace diops::test::report {

struct TPreview {
    TKVReportDocument Document;
    QString FileName;
};

inline void SetCurrentQuarter(const QString &trimestre, const QString &operadora = SeedOperadora)
{
    TKVApplication *app = TKVApplication::GetInstance();
    app->SetVar(KVAppVars::IdOperadora, operadora);
    app->SetVar(KVAppVars::IdTrimestre, trimestre);
    app->SetVar(KVAppVars::NomeOperadora, SeedNomeOperadora);
    app->SetVar(KVAppVars::CnpjOperadora, SeedCNPJ);
}

// The laid-out pages of a document.
inline TKVReportPages Pages(const TKVReportDocument &document) { return KVReportPrepare(document); }

// Every band of one kind over all pages.
inline QStringList Bands(const TKVReportDocument &document, const QString &kind)
{
    QStringList bands;
    for (const TKVReportPageContent &page : Pages(document).Pages)
        bands << page.BandsOf(kind);
    return bands;
}

// The box of the first cell that shows exactly text, on any page; nullptr when none.
inline const TKVReportBox *FindBox(const TKVReportPages &pages, const QString &text)
{
    for (const TKVReportPageContent &page : pages.Pages)
        for (const TKVReportBox &box : page.Boxes)
            if (box.Text == text)
                return &box;
    return nullptr;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKVApplication::GetInstance()->ResetVariablesForTests();
        TKVApplication::GetInstance()->SetProductName(QStringLiteral("DIOPS"));
        m_db = std::make_unique<TestDatabase>(TDatabaseContent::Template);
        SeedReportRows(m_db->connection());
        SetCurrentQuarter(QStringLiteral("202304"));
        KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                    [this](const TKVReportDocument &document, const QString &fileName) {
                                        m_previews.push_back({document, fileName});
                                    });
    }
    void TearDown() override
    {
        KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
        m_db.reset();
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }

    const TestDatabase &db() const { return *m_db; }
    const std::vector<TPreview> &previews() const { return m_previews; }

private:
    std::unique_ptr<TestDatabase> m_db;
    std::vector<TPreview> m_previews;
};

} // namespace diops::test::report
