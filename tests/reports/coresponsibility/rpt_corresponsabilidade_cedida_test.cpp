// The ceded co-responsibility report: three months to a page group, each group on a
// new page, group totals shaded, the validation settings at the end.
#include "reports/coresponsibility/rpt_corresponsabilidade_cedida.h"
#include "tests/support/test_report_context.h"

#include <QDate>

namespace rpt_corresponsabilidade_cedida_test {

using namespace diops::test::report;
using namespace Qt::StringLiterals;

namespace {

// Stores the date from which ceded co-responsibility is recorded, builds the report and checks how
// its months fall into groups. The first test varies the start date and counts groups and page
// breaks. The second stores two amounts and follows them into the lines, the totals and the
// printed pages. The start date must be stored before the report object is created.
class RptCorrespCedida : public ReportTest {
protected:
    // Makes the quarter current and gives it a start date. The upsert lets a test call this
    // repeatedly for the same quarter without a duplicate row.
    void quadro(const QString &trimestre, const QDate &inicio)
    {
        SetCurrentQuarter(trimestre);
        db().exec({u"update or insert into operadora (id_operadora, id_trimestre, DTRegistroCorrespCedida) "
                   "values ('123456', '%1', '%2') matching (id_operadora, id_trimestre)"_s.arg(
                       trimestre, inicio.toString(u"yyyy-MM-dd"_s))});
    }
};

} // namespace

TEST_F(RptCorrespCedida, MonthsArePrintedThreeToAPageGroup)
{
    // The groups are the months from the start to the end of the quarter, divided by three and
    // rounded up. January 2018 to December 2019 is 24 months, so 8 groups; September to December
    // 2019 is 4, so 2; February and March 2019 fit in 1.
    const struct {
        const char16_t *trimestre;
        QDate inicio;
        int grupos;
    } casos[] = {
        {u"201904", QDate(2018, 1, 1), 8},
        {u"201904", QDate(2019, 9, 1), 2},
        {u"201904", QDate(2019, 8, 1), 2},
        {u"201904", QDate(2019, 7, 1), 2},
        {u"201901", QDate(2019, 2, 15), 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio.toString().toStdString());
        quadro(QString::fromUtf16(c.trimestre), c.inicio);
        const TRptCorresponsabilidadeCedida rpt;
        EXPECT_EQ(rpt.CabecalhosGrupos().size(), c.grupos);
        int quebras = 0;
        for (const auto &l : rpt.Linhas())
            quebras += l.PageBreak ? 1 : 0;
        // Each group brings one page break, the first included. The page count below is only a
        // minimum, since a long group may run over several pages.
        EXPECT_EQ(quebras, c.grupos);
        EXPECT_GE(Pages(rpt.Documento()).Count(), c.grupos);
        EXPECT_EQ(rpt.NomeArquivo().left(28), u"Movimentacao_Corresp_Cedida_"_s);
    }
}

TEST_F(RptCorrespCedida, StoredValuesFillTheirMonthsAndTheGroupTotals)
{
    // Four months: the second group holds September alone, with the captions of
    // September and the two months before it.
    quadro(u"201904"_s, QDate(2019, 9, 1));
    // This first report is built only to learn a line's identifier, which the inserts need. It is
    // the line right after the group total, so the loop stops one short of the end.
    const TRptCorresponsabilidadeCedida vazio;
    ASSERT_FALSE(vazio.Linhas().isEmpty());
    // The first line of the first group.
    QString identificador;
    for (qsizetype i = 0; i + 1 < vazio.Linhas().size(); ++i)
        if (vazio.Linhas()[i].Identificador == u"TOTALGRUPO1"_s) {
            identificador = vazio.Linhas()[i + 1].Identificador;
            break;
        }
    ASSERT_FALSE(identificador.isEmpty());
    db().exec({u"insert into CorrespCedida (CorrespCedidaID, ID_Operadora, AnoMes, Identificador, Valor) "
               "values (1, '123456', '201912', '%1', -25.5)"_s.arg(identificador),
               u"insert into CorrespCedida (CorrespCedidaID, ID_Operadora, AnoMes, Identificador, Valor) "
               "values (2, '123456', '201909', '%1', 40)"_s.arg(identificador),
               u"insert into MovPESLValidacao values (1, '123456', 'MH', 'S', 'N', 'PRE', 'N')"_s});
    // A second report is created after the inserts, so that it reads the stored values.
    const TRptCorresponsabilidadeCedida rpt;
    EXPECT_EQ(rpt.CabecalhosGrupos().at(0), (QStringList{u"2019/Dez"_s, u"2019/Nov"_s, u"2019/Out"_s}));
    EXPECT_EQ(rpt.CabecalhosGrupos().at(1), (QStringList{u"2019/Set"_s, u"2019/Ago"_s, u"2019/Jul"_s}));
    QList<QString> vistos;
    // The same identifiers return in each group, and GrupoID tells them apart. Valor[0] is the
    // group's newest month: December for group 1, where -25.5 was stored, and September for group
    // 2, where 40 was. An empty value would show as "-".
    for (const auto &l : rpt.Linhas()) {
        if (l.Identificador == identificador)
            vistos << u"%1:%2"_s.arg(l.GrupoID).arg(l.Valor[0] ? l.Valor[0]->ToString(2) : u"-"_s);
        if (l.Identificador == u"TOTALGRUPO1"_s)
            vistos << u"T%1:%2"_s.arg(l.GrupoID).arg(l.Valor[0] ? l.Valor[0]->ToString(2) : u"-"_s);
    }
    EXPECT_EQ(vistos, (QList<QString>{u"T1:-25,50"_s, u"1:-25,50"_s, u"T2:40,00"_s, u"2:40,00"_s}));
    const TKVReportPages pages = Pages(rpt.Documento());
    // The codes PRE and MH stored above must be printed as their descriptions.
    const TKVReportBox *modalidade = FindBox(pages, u"Pré"_s);
    EXPECT_NE(modalidade, nullptr);
    EXPECT_NE(FindBox(pages, u"Médico-Hospitalar"_s), nullptr);
}

} // namespace rpt_corresponsabilidade_cedida_test
