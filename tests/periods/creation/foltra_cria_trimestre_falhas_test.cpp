// A quarter created while the database's writes fail as on a full disk or a read-only
// file: the creation runs in a child copy of this test program; afterwards the quarter
// is there whole or not at all, and a failure was said, never reported as done.
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/foltra_ui.h"
#include "periods/creation/foltra_cria_trimestre.h"
#include "periods/periods_financial_services.h"
#include "tests/support/test_balancete.h"
#include "tests/support/test_falha_gravacao.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace foltra_cria_trimestre_falhas_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;
namespace F = PeriodsFinancialServices;

namespace {

const QString kOperadora = u"123455"_s;
const QString kTrimestre = u"202401"_s;

// The section builders the creation calls, as the financial library would register them:
// here they write nothing.
void registrarSecoes()
{
    const auto nada = [](const QString &, const QString &) {};
    for (const auto &chave : {F::SegregacaoCorrespCreateTemplate,
                              F::CPPeriodoCoberturaCreateTrimestre,
                              F::ModeloPadraoCapitalCriarTrimestre,
                              F::SaldoPeslCriarTemplate,
                              F::TAPCreateTrimestre})
        KVServiceRegistry::Register(chave, nada);
    KVServiceRegistry::Register(F::CorresponsabilidadeCedidaVerificarSeExisteAnoMes, [](const QString &) {});
}

// The quarter's rows in the tables the creation writes, as "table=count".
QStringList restosDoTrimestre()
{
    QStringList out;
    for (const QString &t : TFOLTRACriaTrimestre::Tabelas() + QStringList{u"Balancete"_s, u"Operadora"_s}) {
        auto q = KVData::CreateQuery(u"select count(*) from %1 where id_operadora = :o and id_trimestre = :t"_s.arg(t));
        q->SetParam(u"o"_s, kOperadora);
        q->SetParam(u"t"_s, kTrimestre);
        q->Open(u"contar as linhas do trimestre"_s);
        if (const int n = q->FieldValue(0).toInt())
            out << t + u'=' + QString::number(n);
    }
    return out;
}

} // namespace

// Runs only as the child of the test below: the new-period dialog's part, while writes fail.
TEST(CriaTrimestreFilho, CreatesAQuarterWhileWritesFail)
{
    if (!qEnvironmentVariableIsSet(kFilhoFalha))
        GTEST_SKIP() << "run by CriaTrimestreFalhas as its child";
    const TFalhaGravacao falha = FalhaDeNome(qEnvironmentVariable(kFilhoFalha));
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    const bool noMeio = qEnvironmentVariableIsSet(kFilhoNoMeio);
    if (!ProvocarFalhaDoFilho(falha, banco, noMeio, true))
        return;
    ScriptedScope door;
    registrarSecoes();
    // In the middle: once the default trial balance has written some lines.
    TFOLTRAUI::InstalarJanelaProgresso([falha, banco, noMeio](const TFOLTRAProgresso &) -> std::unique_ptr<IObserver> {
        return noMeio ? std::make_unique<TAcaoNaNotificacao>(3, AcaoDeFalha(falha, banco)) : nullptr;
    });
    try {
        OpenAsDefault(banco);
        SetCurrent(kOperadora, kTrimestre);
        if (!ProvocarFalhaDoFilho(falha, banco, noMeio, false))
            return;
        TKVTransaction dialogo;
        InsertOperadora(kOperadora, kTrimestre);
        TFOLTRACriaTrimestre(kOperadora, kTrimestre).Novo(kOperadora, kTrimestre, QString(), false);
        dialogo.Commit();
        DizerAoPai(u"SUCESSO"_s, QString());
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
    }
}

class CriaTrimestreFalhas : public BalanceteTest {};

TEST_F(CriaTrimestreFalhas, AQuarterIsCreatedWholeOrNotAtAllAndAFailureIsSaid)
{
    // A chart large enough that the quarter's default trial balance makes the file grow.
    QStringList contas;
    for (int i = 0; i < 20000; ++i)
        contas << u"3%1"_s.arg(i, 8, 10, QChar(u'0'));
    carregarPlano(u"RN472"_s, plano(contas));
    const QString banco = db.path();
    CloseDefault();
    const QString modelo = banco + u".modelo"_s;
    ASSERT_TRUE(QFile::copy(banco, modelo));
    const QMap<QString, QStringList> antes = DumpTables(modelo);

    for (const TCasoFalha &caso : kCasosDeFalha) {
        SCOPED_TRACE(NomeCaso(caso).toStdString());
        QFile::remove(banco);
        ASSERT_TRUE(QFile::copy(modelo, banco));
        if (!RodarCasoDeFalha(u"CriaTrimestreFilho.CreatesAQuarterWhileWritesFail"_s,
                              caso,
                              banco,
                              QString(),
                              {u"Não foi possível "_s}))
            continue;
        // Not at all: not a row of the quarter, nothing else changed either.
        EXPECT_EQ(DumpTables(banco), antes);
    }

    // The sound file takes the same quarter whole.
    QFile::remove(banco);
    ASSERT_TRUE(QFile::copy(modelo, banco));
    OpenAsDefault(banco);
    registrarSecoes();
    SetCurrent(kOperadora, kTrimestre);
    InsertOperadora(kOperadora, kTrimestre);
    TFOLTRACriaTrimestre(kOperadora, kTrimestre).Novo(kOperadora, kTrimestre, QString(), false);
    EXPECT_TRUE(restosDoTrimestre().contains(u"Balancete=20000"_s)) << restosDoTrimestre().join(u' ').toStdString();
    EXPECT_TRUE(restosDoTrimestre().contains(u"Operadora=1"_s));
    for (const auto &chave : {F::SegregacaoCorrespCreateTemplate,
                              F::CPPeriodoCoberturaCreateTrimestre,
                              F::ModeloPadraoCapitalCriarTrimestre,
                              F::SaldoPeslCriarTemplate,
                              F::TAPCreateTrimestre})
        KVServiceRegistry::Unregister(chave);
    KVServiceRegistry::Unregister(F::CorresponsabilidadeCedidaVerificarSeExisteAnoMes);
}

} // namespace foltra_cria_trimestre_falhas_test
