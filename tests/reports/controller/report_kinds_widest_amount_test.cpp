// Every report module of the controller at the widest amount its columns store
// (R$ 999.999.999.999,99 and its negative in every amount of the database, and a
// row of them in every table): nothing it prints is clipped, split or laid over its
// neighbour, on its own page and turned to the other orientation.
#include "entities/quadros/cp_receber_entity.h"
#include "financial/premiums/cp_periodo_cobertura.h"
#include "reports/base/rpt_module.h"
#include "reports/controller/foltra_report_controller.h"
#include "tests/support/test_report_context.h"
#include "tests/support/test_report_fit.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <map>

namespace report_kinds_widest_amount_test {

using namespace diops::test;
using namespace diops::test::report;
using namespace Qt::StringLiterals;

namespace {

// Fills the database and the printed tables with the widest amounts, lays out the reports and
// looks for text that does not fit. The fixture adds rows once in SetUp, and valoresMaisLargos
// then rewrites the two-decimal columns, first negative and then positive. For each sign, the test
// goes through the operators and quarters of contextos(), creates the modules by class name, adds
// a wide row to their tables and prepares the pages in both orientations. A tally per module, kept
// over the whole run, shows at the end that wide amounts really reached the paper.
const QString kWidest = u"-999999999999.99"_s;

// The module classes the controller and the section windows create.
const char *const kModulos[] = {"TRptOperadora",
                                "TRptAdministrador",
                                "TRptResponsavel",
                                "TRptRepresentante",
                                "TRptAcionista",
                                "TRptControlada",
                                "TRptDependencia",
                                "TRptOperadoraMunicipio",
                                "TRptOPSNOPS",
                                "TRptSolvencia",
                                "TRptSolvenciaSeguradora",
                                "TRptBalancete",
                                "TRptFluxoCaixaTrimestral",
                                "TRptFluxoCaixaMensal",
                                "TRptIdadeSaldo",
                                "TRptLucroPrejuizo",
                                "TRptCoberturaAssistencial",
                                "TRptCoberturaAssistencial2016",
                                "TRptIN20",
                                "TRptContrapEvento2018",
                                "TrptCPRepassar",
                                "TRptCPPeriodoCobertura",
                                "TRptCPReceber",
                                "TRptTAP",
                                "TRptSegregacaoPESL",
                                "TRptSaldoPESL",
                                "TRptMovPESL",
                                "TRptModeloPadraoCapital",
                                "TRptSegregacaoCorresp",
                                "TRptIntercambio",
                                "TRptIntercambioEventual",
                                "TRptCorresponsabilidade",
                                "TRptCorresponsabilidadeCedida",
                                "TRptCreditosDebitosCRC",
                                "TRptFundosInvestimentosCRC",
                                "TrptQuadroAnalitico",
                                "TRptInadimplenciaAdmbn",
                                "TRptContratoEstipulado",
                                "TRptContrato",
                                "TRptComposicaoPFCDA",
                                "TRptAtivoVinculado2016",
                                "TRptAtivoVinculado"};

// The modules that print no amount at all: registration texts only.
const QStringList kSemValores = {u"TRptOperadora"_s,
                                 u"TRptAdministrador"_s,
                                 u"TRptResponsavel"_s,
                                 u"TRptRepresentante"_s,
                                 u"TRptDependencia"_s,
                                 u"TRptOperadoraMunicipio"_s,
                                 u"TRptOPSNOPS"_s};

// One setting of the run: the operator and the quarter, written as the year and a two-digit
// quarter, so 202304 is the fourth quarter of 2023.
struct TContexto {
    QString Operadora;
    QString Trimestre;
};

// The main operator goes through quarters from 2009 to 2023, because a module may change its
// layout, or have nothing to print, depending on the quarter. The other two seeded operators are
// tried in 202304 only.
std::vector<TContexto> contextos()
{
    std::vector<TContexto> all;
    for (const QString &t : {u"202304"_s, u"202204"_s, u"201904"_s, u"201604"_s, u"201504"_s, u"201204"_s, u"200904"_s})
        all.push_back({SeedOperadora, t});
    all.push_back({SeedAdministradora, u"202304"_s});
    all.push_back({SeedCooperativa, u"202304"_s});
    return all;
}

// A row of the widest amounts (and a date, and a short text) at the end of a table
// and of its details, so that an empty table is tried too.
void comLinhaMaisLarga(TKVReportTable &table)
{
    // The row is filled while the table still holds only its own rows, and joins them at the very
    // end. The search for decimals and the walk through the details therefore never meet it.
    TKVReportRow row;
    for (size_t k = 0; k < table.Columns.size(); ++k) {
        // The cell is chosen in this order: an amount already found in the column wins over the
        // declared format, then come number, date and picture, and whatever is left gets a short
        // text. In an empty table no amount can be found, so the format alone decides.
        const TKVReportColumn &c = table.Columns[k];
        // A column may carry amounts of their own decimals among its texts.
        int decimais = -1;
        // The last amount found in the column sets the decimals, and -1 means that there was none.
        // Zero is a valid answer, which is why the test below is for 0 or more.
        for (const TKVReportRow &r : table.Rows)
            if (KVReportFormat::IsAmount(r.Values.value(int(k))))
                decimais = r.Values.value(int(k)).value<TKVReportAmount>().Decimals;
        // The added row is negative in both passes, since the minus sign makes the text one
        // character wider. Only the stored values change sign between the passes.
        TKVCurrency maisLargo;
        TKVCurrency::TryParseDecimal(kWidest, maisLargo);
        if (decimais >= 0)
            row.Values << TKVReportAmount::Of(maisLargo, decimais);
        else if (c.Format == TKVReportFormat::Number)
            row.Values << kWidest;
        else if (c.Format == TKVReportFormat::Date || c.Format == TKVReportFormat::DateTime)
            row.Values << QDate(2024, 12, 31);
        else if (c.Format == TKVReportFormat::Picture)
            row.Values << QVariant();
        else
            row.Values << u"Texto"_s;
    }
    // Each detail table gets its own wide row through the same function, so nesting of any depth
    // is covered. This runs before the push_back, as the new row has no detail to visit.
    for (TKVReportRow &r : table.Rows)
        if (r.Detail)
            comLinhaMaisLarga(*r.Detail);
    table.Rows.push_back(row);
}

void comLinhasMaisLargas(std::vector<TKVReportItem> &items)
{
    // An item that is not a table makes get_if return null and is left as it is.
    for (TKVReportItem &item : items)
        if (auto *table = std::get_if<TKVReportTable>(&item))
            comLinhaMaisLarga(*table);
}

// Prepares the data in two steps: SetUp inserts the rows that the reports need, and the test then
// calls valoresMaisLargos once per sign to widen whatever is stored by then.
class ReportsAtTheWidestAmount : public ReportTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the inserts that follow already use db().
        ReportTest::SetUp();
        linhasDosRelatoriosPorRegistro();
    }

    // Rows for the modules that print one block per row of their own tables.
    void linhasDosRelatoriosPorRegistro()
    {
        // The small amounts here only make the rows exist; valoresMaisLargos overwrites those in
        // two-decimal columns. Operator 311111 is registered ahead of the rows that name it as
        // counterpart, and the operator's 202204 row ahead of its contracts. That quarter uses
        // "update or insert", so a row already present causes no duplicate.
        db().exec({
            u"insert into acionista values ('123456', '202304', '12345678901', 'F', 'Beto', 1500, 60.5)"_s,
            u"insert into acionista_total (id_operadora, id_trimestre, pulverizado, quotas_total, quotas_usadas, "
            u"quotas_restante, percentual_usado) values ('123456', '202304', 'N', 1234567, 2500, 1232067, 100)"_s,
            u"insert into controlada values ('123456', '202304', '11222333000181', 'Filha', 'Direto', 'Coligada', "
            u"25000, 100000, 25)"_s,
            u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) "
            u"values ('311111', '11222333000181', 'ALFA SAUDE', 'S')"_s,
            u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, cnpj, id_operadora_ans, saldo)"
            u" values (1, '123456', '202304', 'R', '11222333000181', '311111', 1)"_s,
            u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, cnpj, id_operadora_ans, saldo)"
            u" values (2, '123456', '202304', 'P', '11222333000181', '311111', 1)"_s,
            u"insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora, datavencimento,"
            u" saldointercambio, tipocobertura) values ('123456', '202304', 'R', '311111', '2024-01-10', 1, 'H')"_s,
            u"insert into Corresponsabilidade values ('123456', '202304', 'A', '311111', 1)"_s,
            u"insert into Corresponsabilidade values ('123456', '202304', 'T', '311111', 1)"_s,
            u"update or insert into operadora (id_operadora, id_trimestre) values ('123456', '202204') "
            u"matching (id_operadora, id_trimestre)"_s,
            u"insert into Contrato values (1, '123456', '202204', '311111', 'CES', 1000, 1)"_s,
            u"insert into Contrato values (2, '123456', '202204', '311111', 'CNE', 2, 1)"_s,
            u"insert into inadimplencia_admbn (id_operadora, id_trimestre, possui_metodologia, percentual_apurado) "
            u"values ('123456', '202304', 1, 1)"_s,
        });
        // Asset type 5 must be in the catalogue under a known description, because the investment
        // rows below refer to it.
        db().exec({u"update or insert into tb_tipo_bem_investimento (id_tipo_bem_investimento, descricao) "
                   u"values (5, 'TITULOS PUBLICOS') matching (id_tipo_bem_investimento)"_s});
        // The same assets are stored in one quarter before 2016 and in one after it. The quarter
        // number doubles as the investment's id, 202304 and 201504, which keeps the two rows
        // apart.
        for (const QString &t : {u"202304"_s, u"201504"_s})
            db().exec({
                u"insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, id_tipo_bem_imobiliario, "
                u"rede_propria, assistencial, valor_contabil, endereco, numero, bairro, cep, id_municipio, tipo_ativo,"
                u" data_aquisicao) values ('123456', '%1', 'RGI1', 3001, 'S', 'N', 1, 'RUA UM', 10, 'CENTRO', "
                u"'12345678', 3550308, 'Próprio', '2010-05-06')"_s.arg(t),
                u"insert into ativo_investimento (ativo_investimentoid, id_operadora, id_trimestre, codigo_ativo, "
                u"id_tipo_custodia, data_emissao, data_vencimento, id_tipo_bem_investimento, quantidade, "
                u"preco_unitario, valor_contabil, emissor, cnpjemissor) values (%2, '123456', '%1', 'LTN2020', "
                u"'SELIC', '2017-01-02', '2020-01-01', 5, 1500, 10, 1, 'TESOURO', '11222333000181')"_s.arg(t)
                    .arg(t.toInt()),
                u"update or insert into Segregacao (id_operadora, id_trimestre) values ('123456', '%1') "
                u"matching (id_operadora, id_trimestre)"_s.arg(t),
            });
        // Both quarters also appear in contextos(), so the structures made here are visited by the
        // run. They are created before any widening, so that their amounts can be widened too.
        TCPPeriodoCobertura::CreateTrimestre(SeedOperadora, u"201904"_s);
        TCPReceberDAL().CriarEstrutura(SeedOperadora, u"201604"_s);
    }

    // Every amount of every table (two decimals) at the widest value its column
    // stores, negative or positive (some sections print only what is above zero).
    void valoresMaisLargos(bool negativos)
    {
        // Asks the Firebird catalogue for the columns, so a new table joins the test without a
        // change here. A scale of -2 means two decimals. Views and system tables are left out, and
        // update_flag = 1 leaves out computed columns, which an UPDATE may not set.
        QSqlQuery q = db().query(
            u"select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$field_precision "
            u"from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
            u"join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
            u"where f.rdb$field_scale = -2 and r.rdb$view_blr is null and coalesce(r.rdb$system_flag, 0) = 0 "
            u"and rf.rdb$update_flag = 1"_s);
        // Assignments are gathered per table, so that each table is rewritten by a single
        // statement.
        std::map<QString, QStringList> colunas;
        while (q.next()) {
            // The precision counts all digits, so the two decimals come off it, and 14 caps the
            // whole part at twelve nines. Precision 18 gives 999999999999.99 and precision 9 gives
            // 9999999.99. A precision of 0 would give -2 digits, which the std::max below raises
            // to one, for 9.99.
            const int digitos = std::min(q.value(2).toInt(), 14) - 2;
            colunas[q.value(0).toString()] << u"\"%1\" = %2%3.99"_s.arg(
                q.value(1).toString(), negativos ? u"-"_s : QString(), QString(std::max(digitos, 1), u'9'));
        }
        // With no column found, nothing would be widened and the run would try only the seeded
        // amounts.
        ASSERT_FALSE(colunas.empty());
        QStringList updates;
        for (const auto &[tabela, atribuicoes] : colunas)
            updates << u"update \"%1\" set %2"_s.arg(tabela, atribuicoes.join(u", "_s));
        // The statements have no WHERE clause, so they reach every row, and the second call
        // replaces the values of the first.
        db().exec(updates);
    }
};

} // namespace

// The order inside the loops matters: the amounts are stored, then the quarter is made current,
// and only then is a module created, since CriarModulo receives nothing but the class name.
TEST_F(ReportsAtTheWidestAmount, NoModulePrintsAnAmountClippedOrOverItsNeighbour)
{
    // The widest amount of a column, with or without decimals: -999.999.999.999,99, 999,99.
    static const QRegularExpression widest(u"^-?9{1,3}(\\.999)*(,9+)?$"_s);
    std::map<QString, int> amounts; // module -> widest amounts printed, over every quarter
    for (const bool negativos : {true, false}) {
        valoresMaisLargos(negativos);
        for (const TContexto &ctx : contextos()) {
            SetCurrentQuarter(ctx.Trimestre, ctx.Operadora);
            for (const char *classe : kModulos) {
                const QString nome = QString::fromLatin1(classe);
                // Declared outside the try block because the report pointers taken from it are
                // used until the end of this pass.
                std::unique_ptr<TRptModule> modulo;
                try {
                    modulo = TReport::CriarModulo(nome);
                } catch (const EKVError &e) {
                    // A module that cannot be created is recorded as a failure and passed over, so
                    // that the remaining ones are still tried.
                    ADD_FAILURE() << classe << " " << ctx.Trimestre.toStdString() << ": " << e.what();
                    continue;
                }
                // The trial balance is asked by name for both of its reports, upright and
                // landscape. Any other module gives the one it prints, and a null pointer leaves
                // the list empty, so nothing is laid out for that quarter.
                std::vector<const TRptReport *> relatorios;
                if (nome == u"TRptBalancete"_s)
                    relatorios = {&modulo->Report(u"frxReport"_s), &modulo->Report(u"frxReportLandscape"_s)};
                else if (modulo->RelatorioImpresso())
                    relatorios = {modulo->RelatorioImpresso()};
                for (const TRptReport *relatorio : relatorios) {
                    // A document of its own for this report, widened once and then laid out twice.
                    // The summary is widened separately because its items lie outside the parts.
                    TKVReportDocument doc = relatorio->Document();
                    for (TKVReportPart &part : doc.Parts)
                        comLinhasMaisLargas(part.Items);
                    comLinhasMaisLargas(doc.Summary);
                    // The unturned pass has to come first: the flip is written into doc and stays
                    // there, so the second pass sees the opposite of the report's own orientation.
                    for (const bool virada : {false, true}) {
                        if (virada)
                            doc.Page.Orientation = doc.Page.Orientation == QPageLayout::Portrait
                                                       ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait;
                        const TKVReportPages pages = KVReportPrepare(doc);
                        // The expected list is empty, so a failure shows the overflowing texts
                        // themselves, along with the module, operator, quarter and orientation.
                        EXPECT_EQ(Overflows(pages), QStringList())
                            << classe << " " << ctx.Operadora.toStdString() << " " << ctx.Trimestre.toStdString()
                            << (doc.Page.Orientation == QPageLayout::Portrait ? " retrato" : " paisagem");
                        for (const TKVReportPageContent &page : pages.Pages)
                            for (const TKVReportBox &box : page.Boxes)
                                amounts[nome] += widest.match(box.Text).hasMatch() ? 1 : 0;
                    }
                }
            }
        }
    }
    // The tally covers both signs and all quarters, so a module may print nothing in some of them.
    // One that never printed has no entry, and the lookup then yields 0 and fails. Without this
    // check, a module with empty pages would pass the overflow test.
    for (const char *classe : kModulos) {
        if (!kSemValores.contains(QString::fromLatin1(classe))) {
            EXPECT_GT(amounts[QString::fromLatin1(classe)], 0) << classe << " printed no amount at the widest";
        }
    }
}

} // namespace report_kinds_widest_amount_test
