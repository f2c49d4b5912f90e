/*
 * Drives the report preview through the plain call in TFOLTRALib after the UI library is
 * installed, and checks what the opened window holds. A repeating timer copies the window's state
 * into a string and rejects it, so no user is needed.
 */
#include "entities/model/foltra_lib.h"
#include "entities/ui/model/foltra_lib_ui.h"
#include "entities/model/entities_services.h"
#include "framework/ui/report/kv_frm_fast_report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace foltra_lib_ui_test {

using namespace Qt::StringLiterals;

TEST(FOLTRALibUI, PreviewOpensTheReportWindowWithTheFileNameAndAnUnconfiguredClient)
{
    TFOLTRALibUI::Install();
    TKVReportDocument doc;
    doc.Name = u"Balancete"_s;
    doc.Header.Lines = {{u"DIOPS"_s, u"BALANCETE"_s, QString()}};

    QString seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<TKVfrmFastReport *>(w);
            if (window && window->isVisible() && seen.isEmpty()) {
                seen = window->NomeArquivo + u'|' +
                       (window->ClientSMTP ? (window->ClientSMTP->IsConfigured() ? u"configurado"_s : u"sem servidor"_s)
                                           : u"sem cliente"_s);
                window->reject();
            }
        }
    });
    // Started before the preview call because its slot can run solely from an event loop that
    // turns inside that call; the comparison comes after it returns.
    closer.start();
    TFOLTRALib::ReportPreview(doc, u"Balancete_123456_2023T1"_s);
    EXPECT_EQ(seen, u"Balancete_123456_2023T1|sem servidor"_s);
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
}

} // namespace foltra_lib_ui_test
