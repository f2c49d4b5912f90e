// The default trial balance: its rules and texts, the accounts of the chart in force,
// the carry-over of the previous quarter, the operator row, the progress reported to
// observers, and a failure half-way that leaves everything as it was.
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/cria_balancete_padrao.h"
#include "periods/balance/foltra_ui.h"
#include "tests/support/test_balancete.h"

namespace cria_balancete_padrao_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// One progress report. The defaulted comparison lets a test compare the whole sequence of reports
// at once.
struct Notificacao {
    QString texto;
    int max;
    int posicao;
    bool operator==(const Notificacao &) const = default;
};

class Gravador : public IObserver {
public:
    void Update(TSubject *subject) override
    {
        // The subject hands out a reference to its own progress data and reports several times, so
        // the values are copied at each call. Keeping the reference would leave every entry with
        // the latest state.
        const TSubjectInfo &i = subject->SubjectInfo();
        vistas.append({i.VarText, i.Max, i.Position});
    }
    // Never cancels, so the creation runs to its end and the full sequence is recorded.
    bool UserCanceled() override { return false; }
    QList<Notificacao> vistas;
};

// The operator row's structure and origin of the trial balance.
QStringList estrutura(const QString &operadora, const QString &trimestre)
{
    // Reads the stored row rather than the application variables of the same meaning, so that the
    // two can be checked separately. The result holds the digits first and the origin second.
    auto q = KVData::CreateQuery(
        u"select digito_balancete, origem_balancete from operadora where id_operadora = :o and id_trimestre = :t"_s);
    q->SetParam(u"o"_s, operadora);
    q->SetParam(u"t"_s, trimestre);
    q->Open(u"ler a estrutura do balancete da operadora"_s);
    return {q->FieldValue(0).toString(), q->FieldValue(1).toString()};
}

class CriaBalancetePadrao : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        // Kept as bytes and not loaded here, because each test loads it under the name of the
        // chart in force in its quarter, and one appends an account first.
        chart = fixture(u"plano_contas_sintetico_nove_grupos.csv"_s);
    }
    bool criar(const QString &trimestre, IObserver *observador = nullptr)
    {
        // Modality and number of digits keep their defaults, so this creates the nine-digit
        // structure without asking anything. Errors reach the caller as exceptions.
        TCriaBalancetePadrao criador;
        criador.OperadoraID = kOp;
        criador.Trimestre = trimestre;
        criador.AddObserver(observador);
        return criador.Criar();
    }
    // The previous quarter: every group's nine-digit account with its final balance,
    // plus an account the chart no longer has.
    void trimestreAnterior(const QString &trimestre)
    {
        InsertOperadora(kOp, trimestre);
        // Each group gets an amount that contains its own digit: '3' gives account 311111111 with
        // final balance 300.03, so a balance carried to the wrong account shows up. The QByteArray
        // matters, since looping over the bare literal would also visit its terminating null
        // character.
        for (const char g : QByteArray("123456789"))
            inserir(kOp,
                    trimestre,
                    QString(QLatin1Char(g)) + u"11111111"_s,
                    "1",
                    "2",
                    "3",
                    QByteArray(QByteArray(1, g) + "00.0" + QByteArray(1, g)).constData());
        inserir(kOp, trimestre, u"999999999"_s, "0", "0", "0", "77");
    }
    QByteArray chart;
};

} // namespace

TEST(CriaBalancetePadraoRegras, FourDigitsAndCarryOverByModalityAndQuarter)
{
    struct Quatro {
        const char *modalidade;
        const char *trimestre;
        bool permite;
    };
    // Both conditions are needed: modality AUTOG and a quarter before 201001. An empty modality
    // counts as not allowed.
    for (const Quatro c : {Quatro{"AUTOG", "200904", true},
                           Quatro{"AUTOG", "201001", false},
                           Quatro{"COOPM", "200904", false},
                           Quatro{"", "200904", false}}) {
        TCriaBalancetePadrao criador;
        criador.ModalidadeID = QString::fromLatin1(c.modalidade);
        criador.Trimestre = QString::fromLatin1(c.trimestre);
        EXPECT_EQ(criador.PermiteBalancete4Digitos(), c.permite) << c.modalidade << " " << c.trimestre;
    }
    struct Copia {
        const char *trimestre;
        bool permite;
    };
    // The carry-over is barred for particular quarters, not for a kind of quarter. 201401 and
    // 202001 show that a first quarter may carry, and 201302 and 201904 that the rest of a barred
    // year may.
    for (const Copia c : {Copia{"201201", false},
                          Copia{"201301", false},
                          Copia{"201901", false},
                          Copia{"201401", true},
                          Copia{"201801", true},
                          Copia{"202001", true},
                          Copia{"201302", true},
                          Copia{"201904", true}}) {
        TCriaBalancetePadrao criador;
        criador.Trimestre = QString::fromLatin1(c.trimestre);
        EXPECT_EQ(criador.PermiteCopiarSaldoAnterior(), c.permite) << c.trimestre;
    }
}

TEST(CriaBalancetePadraoRegras, OnlyFourOrNineDigits)
{
    TCriaBalancetePadrao criador;
    EXPECT_EQ(criador.DigitoBalancete(), u"9"_s);
    try {
        criador.SetDigitoBalancete(u"6"_s);
        ADD_FAILURE() << "6 was accepted";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"A quantidade de digitos possíveis para o Balancete é 4 ou 9, você informou 6"_s);
    }
    // A refused value must leave the earlier one in place, here the default 9.
    EXPECT_EQ(criador.DigitoBalancete(), u"9"_s);
    criador.SetDigitoBalancete(u"4"_s);
    EXPECT_EQ(criador.DigitoBalancete(), u"4"_s);
    // The text is compared character by character, including the line breaks and the space after
    // "patrocinador),".
    EXPECT_EQ(TCriaBalancetePadrao::ObterMsgBalancete4Digitos(),
              u"As Operadoras na modalidade de Autogestão que se enquadram na RN 137/06\r\n"
              "(SPC, com mantenedor e patrocinador), poderão utilizar o Plano de Contas até o 4° digíto, \r\n"
              "conforme período definido pela ANS.\r\n"
              "As que se encaixam nas demais modalidades, deverão utilizar o Plano Padrão por completo.\r\n\r\n"
              "Deseja gerar estrutura com as contas até o 4° digíto ?"_s);
}

TEST_F(CriaBalancetePadrao, FirstQuarterCarriesBalanceSheetGroupsAndStartsResultGroupsAtZero)
{
    carregarPlano(u"RN472"_s, chart);
    trimestreAnterior(u"202304"_s);
    InsertOperadora(kOp, u"202401"_s);
    SetCurrent(kOp, u"202401"_s);
    ASSERT_TRUE(criar(u"202401"_s));
    const QList<Linha> novo = linhas(kOp, u"202401"_s);
    // The chart gives 45 accounts. The previous quarter only supplies balances, so its 999999999
    // must not add a row.
    ASSERT_EQ(novo.size(), 45);
    EXPECT_EQ(achar(novo, u"999999999"_s), nullptr);
    for (const char g : QByteArray("123456789")) {
        const QString conta = QString(QLatin1Char(g)) + u"11111111"_s;
        SCOPED_TRACE(conta.toStdString());
        // In a first quarter groups 3, 4 and 6 start at zero and the other six carry their
        // balance. This differs from TCopiaSaldoAnterior, which brings only groups 1 and 2 into a
        // quarter 01, so the two rules cannot be swapped.
        const bool resultado = g == '3' || g == '4' || g == '6';
        const TKVCurrency saldo = resultado ? V("0")
                                            : V(QByteArray(QByteArray(1, g) + "00.0" + QByteArray(1, g)).constData());
        // The carried final balance becomes both opening and final balance, with debit and credit
        // at zero. 111111111 had 1, 2, 3 and 100.01 in the previous quarter and now has 100.01, 0,
        // 0 and 100.01. The description comes from the chart.
        EXPECT_EQ(*achar(novo, conta), (Linha{conta, u"CONTA DE TESTE "_s + conta, saldo, V("0"), V("0"), saldo}));
    }
    // Accounts the previous quarter lacked start at zero.
    EXPECT_EQ(*achar(novo, u"1"_s), (Linha{u"1"_s, u"CONTA DE TESTE 1"_s, V("0"), V("0"), V("0"), V("0")}));
    EXPECT_EQ(estrutura(kOp, u"202401"_s), (QStringList{u"9"_s, u"Digitado"_s}));
    // The origin is kept twice, in the operator row and in an application variable, and the
    // creation has to update both.
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(u"origem_balancete"_s).toString(), u"Digitado"_s);
}

TEST_F(CriaBalancetePadrao, LaterQuartersCarryEveryGroupAndReplaceTheOldRows)
{
    carregarPlano(u"RN472"_s, chart);
    trimestreAnterior(u"202401"_s);
    InsertOperadora(kOp, u"202402"_s);
    // A row from an earlier trial balance of the same quarter, with an account the chart lacks. It
    // must be gone afterwards, as creating replaces the rows and does not merge them.
    inserir(kOp, u"202402"_s, u"888888888"_s, "1", "1", "1", "1");
    ASSERT_TRUE(criar(u"202402"_s));
    const QList<Linha> novo = linhas(kOp, u"202402"_s);
    EXPECT_EQ(novo.size(), 45);
    EXPECT_EQ(achar(novo, u"888888888"_s), nullptr);
    // Group 3 carries its 300.03 here, while in a first quarter the same account would start at
    // zero.
    EXPECT_EQ(achar(novo, u"311111111"_s)->saldoAnterior, V("300.03"));
    EXPECT_EQ(achar(novo, u"611111111"_s)->saldoFinal, V("600.06"));
    // The previous quarter had a debit of 2. Movements are not carried, only the final balance.
    EXPECT_EQ(achar(novo, u"611111111"_s)->debito, V("0"));
}

TEST_F(CriaBalancetePadrao, FourDigitStructureAsAnsweredAndLongDescriptions)
{
    // One account more than the plain chart, with a description of 300 characters of which the
    // loader keeps 120.
    QByteArray longo = chart;
    longo += "7111111112;" + QByteArray(300, 'X') + ";+\r\n";
    carregarPlano(u"IN24"_s, longo);
    // The loader keeps 120 characters; a description the chart holds whole is copied whole.
    db.exec({u"update planocontaestrutura set descricao = '%1' where id_conta = '11'"_s.arg(QString(255, u'Y'))});
    InsertOperadora(kOp, u"200904"_s, u"AUTOG"_s);
    SetCurrent(kOp, u"200904"_s);

    // The answer has to be queued before the call that shows the question. No yields the full
    // nine-digit structure.
    ui->QueueAnswer(KVMsg::IdNo);
    // The modality is left empty and the question still appears, so it is taken from the operator
    // row, which was inserted with AUTOG.
    ASSERT_TRUE(TFOLTRAUI::CriarBalancetePadrao(kOp, u"200904"_s, QString()));
    QList<Linha> nove = linhas(kOp, u"200904"_s);
    // The 45 accounts of the chart plus the one appended above.
    EXPECT_EQ(nove.size(), 46);
    EXPECT_EQ(achar(nove, u"11"_s)->descricao, QString(255, u'Y'));
    EXPECT_EQ(achar(nove, u"7111111112"_s)->descricao, QString(120, u'X'));
    EXPECT_EQ(estrutura(kOp, u"200904"_s).first(), u"9"_s);

    // The second creation works on the quarter filled by the first. Yes must also remove the
    // longer accounts already there, which brings the 46 rows down to 27.
    ui->QueueAnswer(KVMsg::IdYes);
    ASSERT_TRUE(TFOLTRAUI::CriarBalancetePadrao(kOp, u"200904"_s, u"AUTOG"_s));
    QStringList contas;
    for (const Linha &l : linhas(kOp, u"200904"_s))
        contas << l.conta;
    EXPECT_EQ(contas.size(), 27);
    for (const QString &c : contas)
        EXPECT_LE(c.size(), 4) << c.toStdString();
    EXPECT_EQ(estrutura(kOp, u"200904"_s).first(), u"4"_s);
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(u"digito_balancete"_s).toString(), u"4"_s);
    // One question per call and no other box, so neither creation showed an error or a warning.
    ASSERT_EQ(ui->History().size(), 2u);
    EXPECT_EQ(ui->History()[0].caption, u"Empresa de Autogestão"_s);
    EXPECT_EQ(ui->History()[0].text, TCriaBalancetePadrao::ObterMsgBalancete4Digitos());
    EXPECT_EQ(ui->History()[0].flags, KVMsg::YesNo | KVMsg::IconQuestion);
}

TEST_F(CriaBalancetePadrao, NoCarryIn201901AndTheWarningNamesQuarterAndChart)
{
    carregarPlano(u"RN435"_s, chart);
    // The previous quarter has balances to carry. Without them the zeros checked below would prove
    // nothing.
    trimestreAnterior(u"201804"_s);
    InsertOperadora(kOp, u"201901"_s);
    SetCurrent(kOp, u"201901"_s);
    // Empty operator and quarter stand for the open ones, which is why SetCurrent comes first.
    ASSERT_TRUE(TFOLTRAUI::CriarBalancetePadrao(QString(), QString(), QString()));
    for (const Linha &l : linhas(kOp, u"201901"_s))
        EXPECT_TRUE(l.saldoAnterior.IsZero() && l.saldoFinal.IsZero()) << l.conta.toStdString();
    // The warning is the only box: nothing is asked about four digits. Quarter and chart are
    // written for the reader, 201901 as 2019/01 and RN435 as RN-435.
    EXPECT_EQ(caixas(),
              QStringList{u"Transportar Saldo Anterior: O "_s + TKVApplication::GetInstance()->ProductName() +
                          u" não irá transportar automaticamente os saldos Finais do trimestre anterior para o "
                          "trimestre 2019/01 devido as alterações das contas para RN-435 ."_s});
}

TEST_F(CriaBalancetePadrao, ObserversSeeEveryTwoHundredAccountsAndEachCarriedAccount)
{
    QStringList contas;
    // Builds nine-digit codes from 100000001 to 100000401. The 401 accounts make two full steps of
    // 200 and one left over, so the closing report is not also a regular one.
    for (int i = 1; i <= 401; ++i)
        contas << u"1%1"_s.arg(i, 8, 10, QLatin1Char('0'));
    carregarPlano(u"RN472"_s, plano(contas));
    InsertOperadora(kOp, u"202401"_s);
    // Only two of the 401 accounts exist in the previous quarter, so the carry-over has a maximum
    // of 2.
    inserir(kOp, u"202401"_s, u"100000001"_s, "0", "0", "0", "1");
    inserir(kOp, u"202401"_s, u"100000002"_s, "0", "0", "0", "2");
    InsertOperadora(kOp, u"202402"_s);
    Gravador gravador;
    criar(u"202402"_s, &gravador);
    const QString criando = u"Criando Balancete..."_s;
    const QString copiando = u"Copiando Saldo Anterior"_s;
    // The first report has a maximum of 0, as it comes before the accounts are counted. Then
    // follow 200, 400 and the closing 401, and after them one report for each carried account. The
    // creation must be finished before the carry-over starts, because that works on the new rows.
    EXPECT_EQ(gravador.vistas,
              (QList<Notificacao>{{criando, 0, 0},
                                  {criando, 401, 200},
                                  {criando, 401, 400},
                                  {criando, 401, 401},
                                  {copiando, 2, 1},
                                  {copiando, 2, 2}}));
}

TEST_F(CriaBalancetePadrao, RecreatesEveryOperatorOfTheQuarterAtNineDigits)
{
    carregarPlano(u"RN472"_s, chart);
    const QStringList operadoras = {u"111111"_s, u"222222"_s, u"333333"_s};
    for (const QString &o : operadoras) {
        InsertOperadora(o, u"202403"_s);
        inserir(o, u"202403"_s, u"888888888"_s, "1", "1", "1", "1");
    }
    // One operator starts with a four-digit imported trial balance, to show that recreating sets
    // every operator to nine digits and origin Digitado whatever it had before.
    db.exec(
        {u"update operadora set digito_balancete = '4', origem_balancete = 'Importado' where id_operadora = '222222'"_s});
    TBalanceteDAL().Recriar(u"202403"_s);
    for (const QString &o : operadoras) {
        SCOPED_TRACE(o.toStdString());
        EXPECT_EQ(linhas(o, u"202403"_s).size(), 45);
        EXPECT_EQ(estrutura(o, u"202403"_s), (QStringList{u"9"_s, u"Digitado"_s}));
    }
    // Recreating works through all operators without a question or message.
    EXPECT_TRUE(caixas().isEmpty());
    // A quarter without operators: nothing to do.
    EXPECT_NO_THROW(TBalanceteDAL().Recriar(u"202404"_s));
}

TEST_F(CriaBalancetePadrao, ARefusedAccountLeavesTrialBalanceOperatorRowAndVariablesAsTheyWere)
{
    carregarPlano(u"RN472"_s, chart);
    trimestreAnterior(u"202401"_s);
    InsertOperadora(kOp, kTri);
    db.exec(
        {u"update operadora set digito_balancete = '4', origem_balancete = 'Importado' where id_trimestre = '202402'"_s});
    // Set to values that a successful creation would replace with 9 and Digitado, so a change made
    // too early cannot go unnoticed.
    TKVApplication::GetInstance()->SetVar(u"digito_balancete"_s, u"4"_s);
    TKVApplication::GetInstance()->SetVar(u"origem_balancete"_s, u"Importado"_s);
    inserir(kOp, kTri, u"1111"_s, "5", "6", "7", "4", u"IMPORTADA"_s);
    const QList<Linha> antes = linhas(kOp, kTri);
    // The refusal comes while the new accounts are being inserted, when the old rows are already
    // due for replacement. The imported 1111 therefore has to come back as well.
    recusarConta(db, u"5111"_s);

    try {
        criar(kTri);
        ADD_FAILURE() << "the creation did not fail";
    } catch (const EKVError &e) {
        // The message must carry both the step with its account and the reason given by the
        // database, since either alone would not explain the failure.
        EXPECT_TRUE(e.message().contains(u"criar a conta 5111 no balancete"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"conta recusada pelo teste"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(linhas(kOp, kTri), antes);
    EXPECT_EQ(estrutura(kOp, kTri), (QStringList{u"4"_s, u"Importado"_s}));
    // Undoing a database transaction does not restore application variables. They may only be
    // changed once the creation has succeeded, or must be put back on failure.
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(u"digito_balancete"_s).toString(), u"4"_s);
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(u"origem_balancete"_s).toString(), u"Importado"_s);

    // Through the entry point the failure is shown and reported.
    EXPECT_FALSE(TFOLTRAUI::CriarBalancetePadrao(kOp, kTri, QString()));
    // One box, holding the error. The exception does not get past the entry point, which returns
    // false.
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History()[0].caption, u"Erro"_s);
    EXPECT_TRUE(ui->History()[0].text.contains(u"conta recusada pelo teste"_s));
    EXPECT_EQ(linhas(kOp, kTri), antes);

    // Recreating the quarter for every operator is all or nothing as well.
    InsertOperadora(u"000001"_s, kTri);
    // A second operator without any trial balance joins the quarter. It must end up empty and the
    // first one unchanged, so a single transaction has to span all operators and not one for each.
    EXPECT_THROW(TBalanceteDAL().Recriar(kTri), EKVError);
    EXPECT_TRUE(linhas(u"000001"_s, kTri).isEmpty());
    EXPECT_EQ(linhas(kOp, kTri), antes);
}

} // namespace cria_balancete_padrao_test
