// The reports-due window per quarter and the firewall window's addresses.
#include "tests/support/ui/test_child.h"
#include "transmission/ui/info/frm_envio_rel_obrigatorio.h"

#include "framework/net/kv_net_settings.h"
#include "tests/support/test_servers.h"
#include "transmission/info/envio_rel_obrigatorio.h"
#include "transmission/ui/info/frm_informacao_envio_xml.h"

#include <QPushButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace frm_envio_rel_obrigatorio_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Shared by the two row titles expected below: the 2016 case puts "Parecer e " before it, the 2017
// cases use it alone.
const QString Auditoria = QStringLiteral(
    "Relatório Circunstanciado de Auditoria sobre Deficiências de Controle Interno");

TEST(ReportsDue, RowsAndCurrentColumnFollowTheQuarter)
{
    // The last two digits of the period give the column: "201604" ends in 04, so column 4. Column
    // 0 holds the report names, which is why quarter n sits at index n. The period also decides
    // the number of rows, and the window is 520 high for four rows and 600 for five.
    const struct {
        const char *trimestre;
        int rows;
        QString first;
        int column;
        int height;
    } cases[] = {
        {"201604", 4, QStringLiteral("Parecer e ") + Auditoria, 4, 520},
        {"201702", 5, Auditoria, 2, 600},
        {"201701", 5, Auditoria, 1, 600},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trimestre);
        TFrmEnvioRelObrigatorio window(nullptr, QString::fromLatin1(c.trimestre));
        const QStandardItemModel &m = *Child<QStandardItemModel>(window, u"mtRelatorios"_s);
        // Stops here on a wrong count, so that item(0, 0) below is not read from an empty model.
        ASSERT_EQ(m.rowCount(), c.rows);
        EXPECT_EQ(m.item(0, 0)->text(), c.first);
        EXPECT_EQ(window.ColunaAtual(), c.column);
        EXPECT_EQ(m.horizontalHeaderItem(c.column)->text(), QString::number(c.column) + QLatin1Char('T'));
        // Compares in both directions: a cell of the current quarter must have the colour, and a
        // cell in another column must not.
        for (int r = 0; r < m.rowCount(); ++r)
            for (int col = 0; col < m.columnCount(); ++col)
                EXPECT_EQ(m.item(r, col)->background().color() == TFrmEnvioRelObrigatorio::CorTrimestreAtual(),
                          col == c.column);
        EXPECT_EQ(window.height(), c.height);
        // The window is never shown, so isVisible would be false for any button. isVisibleTo asks
        // whether the button would appear once the window does, and the remaining cancel button
        // carries the text OK.
        EXPECT_FALSE(Child<QPushButton>(window, u"btnOK"_s)->isVisibleTo(&window));
        EXPECT_EQ(Child<QPushButton>(window, u"btnCancel"_s)->text(), QStringLiteral("OK"));
    }
}

TEST(ReportsDue, MarksAndRemarksOfTheRows)
{
    const QList<EnvioRelObrigatorio::TLinha> rows = EnvioRelObrigatorio::Linhas(QStringLiteral("201702"));
    ASSERT_EQ(rows.size(), 5);
    // Indexed by row and then by quarter from 0, unlike the window's columns, where the first
    // quarter is 1. The asterisk is part of the cell's text.
    const QString marks[5][4] = {
        {"X", "", "", ""}, {"X", "X", "X", "X"}, {"", "X", "", ""}, {"*X", "*X", "*X", "*X"}, {"X", "X", "X", "X"}};
    for (int r = 0; r < 5; ++r)
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(rows[r].Trimestres[q], marks[r][q]) << r << "," << q;
    EXPECT_EQ(rows[3].Relatorio, QStringLiteral("Termo de Responsabilidade Atuarial (TRA)"));
    // The pieces of a remark are joined as they stand, line break included.
    EXPECT_TRUE(
        rows[1].Observacao.contains(QStringLiteral("respectiva contaespecífica do passivo.\r\nObservação: se o "
                                                   "relatórios PPA não forem enviados antes do DIOPS Financeiro "
                                                   "na forma eletrônica, o mesmo será rejeitado em sua íntegra.")));
    // The spelling is that of the program's text and is compared letter for letter.
    EXPECT_TRUE(rows[0].Observacao.startsWith(QStringLiteral("O Relatório Circunstanciado de Auidtoria")));
    EXPECT_EQ(EnvioRelObrigatorio::ColunaTrimestre(QStringLiteral("202003")), QStringLiteral("3T"));
}

TEST(FirewallInformation, AddressesComeFromTheSettingsEscaped)
{
    // Both settings have to exist before TextoHTML is called, as the text is built from their
    // values.
    const diops::test::TEnvSetting site(KVNetSettings::RegulatorSite, QStringLiteral("www.regulador.invalid"));
    const diops::test::TEnvSetting api(KVNetSettings::APIServerAddress, QStringLiteral("api.<b>x</b>.invalid"));
    const QString html = TFrmInformacaoEnvioXML::TextoHTML();
    EXPECT_TRUE(html.startsWith(QStringLiteral("Para realizar o envio do arquivo XML gerado,<br/>é necessário que os "
                                               "endereços abaixo estejam liberados no firewall:<br/><br/>")));
    EXPECT_TRUE(html.contains(QStringLiteral("8181 (TCP/UDP)<br/>www.regulador.invalid")));
    // The markup in the address must arrive as entities; unescaped, the <b> would act as a tag and
    // vanish from the address the user reads.
    EXPECT_TRUE(html.contains(QStringLiteral("Porta 80<br/>api.&lt;b&gt;x&lt;/b&gt;.invalid")));
}

} // namespace

} // namespace frm_envio_rel_obrigatorio_test
