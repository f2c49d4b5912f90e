// The rules of the intercâmbio and eventual intercâmbio rows as their dialogs apply
// them, and what the views say about each quarter.
#include "financial/intercambio/intercambio_entity.h"
#include "financial/intercambio/intercambio_eventual_entity.h"
#include "tests/support/test_intercambio.h"

namespace intercambio_entity_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Exercises the rules, the storage and the lists of regular and eventual exchange rows, along with
// the account labels that depend on the quarter. Regular rows are checked by a function that fills
// an alert list given to it, eventual ones by a business object that must first be told which row
// is being edited. The helpers validar and regras hide that difference and return the messages in
// the order they were raised. What the DALs write is read back through SQL, totals or list
// queries, always for the quarter the fixture has set.
QStringList textos(const TKVAlertList &alertas)
{
    QStringList out;
    for (const auto &a : alertas.GetAlertList())
        out << a->Text;
    return out;
}

// Sets the first quarter the rows belong to and registers one operator, which the eventual tests
// use as well. Its helpers are static because a model and its validation need nothing from the
// fixture object.
class RegrasIntercambio : public IntercambioTest {
protected:
    void SetUp() override
    {
        IntercambioTest::SetUp();
        Trimestre(u"201203"_s);
        Registrar(regA, cnpjA, u"ALFA SAUDE S.A."_s);
    }
    // The flag ops says whether the other party is an ANS operator: with S a code is required,
    // with N it may be empty. The direction starts as receivable, and a test that needs the other
    // one changes it afterwards.
    static TIntercambioModel linha(const QString &ops, const QString &codigo, const QString &cnpj, double saldo)
    {
        TIntercambioModel m;
        m.SetValue(u"Tipo"_s, u"R"_s);
        m.SetValue(u"operadora_ANS"_s, ops);
        m.SetValue(u"Id_operadora_ANS"_s, codigo);
        m.SetValue(u"cnpj"_s, cnpj);
        m.SetValue(u"Saldo"_s, saldo);
        return m;
    }
    // Validar appends to the list it is given, so a new one is made here for each call.
    static QStringList validar(const TIntercambioModel &m, bool inserindo)
    {
        TKVAlertList alertas;
        Intercambio::Validar(m, inserindo, alertas);
        return textos(alertas);
    }

    const QString regA = Registro(u"31111"_s);
    const QString cnpjA = Cnpj(u"111111110001"_s);
    const QString cnpjN = Cnpj(u"333333330001"_s);
};

TEST(RotulosIntercambio, AccountsAndNormativeByYear)
{
    // The accounts change between these quarters, and the norm and its pages change between the
    // first two. The first quarter comes again at the end, so the labels must depend on the
    // argument alone and not on the calls made before.
    const struct {
        const char *trimestre, *receber, *pagar, *norma, *paginas;
    } casos[] = {
        {"201012", "123411300 + 123412300 + 123421300 + 123422300", "213519300 + 213529300", "IN 36", "855 a 860"},
        {"201104", "124119210 + 124219210", "214119210", "IN 46", "570 a 571"},
        {"201203", "124119220 + 124219220", "214119200", "IN 46", "570 a 571"},
        {"201012", "123411300 + 123412300 + 123421300 + 123422300", "213519300 + 213529300", "IN 36", "855 a 860"},
    };
    for (const auto &c : casos) {
        const Intercambio::TRotulos r = Intercambio::Rotulos(QString::fromLatin1(c.trimestre));
        EXPECT_EQ(r.ContasReceber, QString::fromLatin1(c.receber)) << c.trimestre;
        EXPECT_EQ(r.ContasPagar, QString::fromLatin1(c.pagar)) << c.trimestre;
        EXPECT_TRUE(r.Instrucao.contains(u"anexo da "_s + QString::fromLatin1(c.norma))) << c.trimestre;
        EXPECT_TRUE(r.Instrucao.contains(u"(páginas "_s + QString::fromLatin1(c.paginas) + u")"_s)) << c.trimestre;
    }
}

TEST_F(RegrasIntercambio, DialogRules)
{
    // The row is written by SQL, so the duplicate rule is tested without going through the DAL.
    db.exec({u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, operadora_ans, cnpj,"
             u" id_operadora_ans, saldo) values (1, '123456', '201203', 'R', 'S', '"_s +
             cnpjA + u"', '"_s + regA + u"', 1234.5)"_s});
    // The message describes the stored row and not the one being entered: it shows 1.234,50
    // although the new balance is 10.
    const QString duplicado = u"Já existe um Lançamento para este CNPJ. Operadora: "_s + regA + u"CNPJ: "_s +
                              KVString::FormatMask(cnpjA, TFormatMask::fmCNPJ) + u" Saldo: 1.234,50"_s;
    EXPECT_EQ(validar(linha(u"S"_s, regA, cnpjA, 10), true), QStringList{duplicado});
    // Editing does not look for duplicates; the other direction is another row.
    EXPECT_EQ(validar(linha(u"S"_s, regA, cnpjA, 10), false), QStringList{});
    TIntercambioModel pagar = linha(u"S"_s, regA, cnpjA, 10);
    pagar.SetValue(u"Tipo"_s, u"P"_s);
    EXPECT_EQ(validar(pagar, true), QStringList{});
    // 123456 is the operator the test works as. Passing false for inserindo leaves out the
    // duplicate search, so this rule answers alone.
    EXPECT_EQ(validar(linha(u"S"_s, u"123456"_s, cnpjN, 10), false),
              QStringList{u"Não pode fazer apontamento para a própria operadora."_s});
    // A missing code does not stop the validation; the zero balance is reported after it.
    EXPECT_EQ(
        validar(linha(u"S"_s, QString(), cnpjN, 0), false),
        (QStringList{u"O código da operadora não foi informado."_s, u"O Valor do Saldo deve ser maior que 0."_s}));
    EXPECT_EQ(validar(linha(u"N"_s, QString(), cnpjN, 5), false), QStringList{});
    // The same row passed just above with a CNPJ. Leaving the CNPJ empty is enough for the
    // institution to count as not registered.
    EXPECT_EQ(validar(linha(u"N"_s, QString(), QString(), 5), false),
              QStringList{u"Instituição não está cadastrada para Intercâmbio."_s});
}

TEST_F(RegrasIntercambio, EditingAndDeletingTouchOnlyTheirRow)
{
    TIntercambio t;
    // The two rows differ only in balance, so the number returned by Inserir is the only sure way
    // to address one of them.
    const int n1 = t.DAL().Inserir(linha(u"N"_s, QString(), cnpjN, 5));
    const int n2 = t.DAL().Inserir(linha(u"N"_s, QString(), cnpjN, 6));
    EXPECT_NE(n1, n2);
    t.DAL().Alterar(n1, linha(u"N"_s, QString(), cnpjN, 7.25));
    t.DAL().Excluir(n2);
    // The model never sets the quarter, yet the row carries 201203: the DAL fills it in when
    // inserting, and the update leaves it alone. The second row is gone and the first holds its
    // new balance.
    EXPECT_EQ(db.texts(u"select id_trimestre || '|' || tipo || '|' || cnpj || '|' || saldo from intercambio"_s),
              QStringList{u"201203|R|"_s + cnpjN + u"|7.25"_s});
}

// Takes over the quarter and the registered operator from the regular rules and adds builders for
// eventual rows. Here a row is recognised by direction, registration and due date, so editing
// needs the former due date as well as the new values.
class RegrasEventual : public RegrasIntercambio {
protected:
    TIntercambio_EventualModel eventual(const QString &tipo,
                                        const QString &registro,
                                        const QDate &venc,
                                        double saldo,
                                        const QString &cobertura = u"H"_s) const
    {
        TIntercambio_EventualModel m;
        m.SetValue(u"Tipo"_s, tipo);
        m.SetValue(u"registroOperadora"_s, registro);
        m.SetValue(u"dataVencimento"_s, venc);
        m.SetValue(u"saldoIntercambio"_s, saldo);
        m.SetValue(u"tipoCobertura"_s, cobertura);
        return m;
    }
    // A valid former due date means that a row is being edited; leaving the argument out means
    // that none is. Both fields must be set before IsValid, because the duplicate rule depends on
    // them.
    static QStringList regras(TIntercambio_EventualModel m, bool inserindo, const QDate &editado = {})
    {
        TIntercambio_Eventual f;
        f.BLL().Editando = editado.isValid();
        f.BLL().VencimentoEditado = editado;
        f.BLL().IsValid(m, inserindo);
        return textos(f.BLL().GetAlertList());
    }
    const QDate jan{2017, 1, 10};
    const QDate fev{2017, 2, 10};
};

TEST_F(RegrasEventual, ReceivableAndPayableRules)
{
    TIntercambio_Eventual f;
    f.DAL().Gravar(eventual(u"R"_s, regA, jan, 10), true);
    // The balance plays no part in the match: 1 meets the stored 10. Changing the due date or the
    // direction is enough to miss it.
    EXPECT_TRUE(f.DAL().ExisteLancMesmaDTVencimentoEOperadora(eventual(u"R"_s, regA, jan, 1)));
    EXPECT_FALSE(f.DAL().ExisteLancMesmaDTVencimentoEOperadora(eventual(u"R"_s, regA, fev, 1)));
    EXPECT_FALSE(f.DAL().ExisteLancMesmaDTVencimentoEOperadora(eventual(u"P"_s, regA, jan, 1)));
    const QString badAns = regA.left(5) + QString::number((regA.right(1).toInt() + 1) % 10);
    EXPECT_EQ(regras(eventual(u"R"_s, regA, fev, 1), false), QStringList{});
    EXPECT_EQ(regras(eventual(u"R"_s, badAns, fev, 1), false).size(), 1);
    // Only the last message is compared, so the code may raise others before this one.
    EXPECT_EQ(regras(eventual(u"R"_s, u"123456"_s, fev, 1), false).last(),
              u"Não pode fazer apontamento para a própria operadora."_s);
    // A cover made of a blank counts as missing. All three rules report, in a fixed order.
    EXPECT_EQ(regras(eventual(u"P"_s, regA, QDate(), 0, u" "_s), false),
              (QStringList{u"Não foi informado o tipo de Cobertura."_s,
                           u"O Valor do Saldo deve ser maior que zero."_s,
                           u"Não foi informada a Data de Vencimento."_s}));
    // An edited row moved onto another row's due date meets it; staying on its own does not.
    f.DAL().Gravar(eventual(u"R"_s, regA, fev, 20), true);
    // The row due in February is moved to January, where the row of 10 already stands. The message
    // gives that row's date and balance, not the 5 being entered.
    EXPECT_EQ(regras(eventual(u"R"_s, regA, jan, 5), false, fev),
              QStringList{u"Já existe um Lançamento para este registro de Operadora. Operadora: "_s + regA +
                          u" Data Vencimento: 10/01/2017 Saldo: 10,00"_s});
    EXPECT_EQ(regras(eventual(u"R"_s, regA, fev, 5), false, fev), QStringList{});
    // The last argument is the due date before the edit and finds the row to change. Without it
    // the new date of 01/03 would match nothing stored.
    f.DAL().Gravar(eventual(u"R"_s, regA, QDate(2017, 3, 1), 5), false, fev);
    EXPECT_EQ(db.texts(u"select datavencimento || '|' || saldointercambio from intercambio_eventual order by 1"_s),
              (QStringList{u"2017-01-10|10.00"_s, u"2017-03-01|5.00"_s}));
    // The total follows the edit: 10 + 5 gives 15, and the former 20 no longer counts.
    EXPECT_EQ(f.DAL().GetTotalAReceber().ToDecimalText(2), u"15.00"_s);
}

TEST_F(RegrasEventual, OneRowToBeBilledPerCover)
{
    TIntercambio_Eventual f;
    // A row to be billed passes without a due date, which a payable one does not.
    EXPECT_EQ(regras(eventual(u"F"_s, u"0"_s, QDate(), 5, u"H"_s), true), QStringList{});
    // An id of -1 asks for a new row; any other value addresses an existing one.
    ASSERT_TRUE(f.DAL().GravarAFaturar(u"H"_s, TKVCurrency::FromInteger(5), -1));
    const QString umPorCobertura = u"Só pode existir um lançamento para cara tipo de cobertura para \"Á Faturar\""_s;
    // The limit of one row for each cover applies only when inserting. Editing the H row passes,
    // and so does a first row for O.
    EXPECT_EQ(regras(eventual(u"F"_s, u"0"_s, QDate(), 5, u"H"_s), true), QStringList{umPorCobertura});
    EXPECT_EQ(regras(eventual(u"F"_s, u"0"_s, QDate(), 5, u"H"_s), false), QStringList{});
    EXPECT_EQ(regras(eventual(u"F"_s, u"1"_s, QDate(), 5, u"O"_s), true), QStringList{});
    ASSERT_TRUE(f.DAL().GravarAFaturar(u"O"_s, TKVCurrency::FromInteger(7), -1));
    // count returns the number a query yields, so here it reads an id instead of counting rows.
    const int idH = db.count(u"select id from intercambio_eventual where tipocobertura = 'H'"_s);
    EXPECT_TRUE(f.DAL().GravarAFaturar(u"H"_s, TKVCurrency::FromInteger(9), idH));
    // An unknown id gives false and creates nothing: the query below still finds just two rows.
    EXPECT_FALSE(f.DAL().GravarAFaturar(u"H"_s, TKVCurrency::FromInteger(9), 999));
    // The registration column holds 0 for cover H and 1 for cover O, which keeps the two rows
    // apart although neither names an operator.
    EXPECT_EQ(db.texts(u"select registrooperadora || '|' || tipocobertura || '|' || saldointercambio || '|' || id"
                       u" from intercambio_eventual order by id"_s),
              (QStringList{u"0|H|9.00|1"_s, u"1|O|7.00|2"_s}));
    // The argument is the cover to leave out of the total: H holds 9 and O holds 7, and the result
    // is 7.00.
    EXPECT_EQ(f.DAL().GetTotalAFaturar(u"H"_s).ToDecimalText(2), u"7.00"_s);
}

TEST_F(RegrasEventual, TheListsAndTheRowToBeBilledAreTheCurrentQuartersOnly)
{
    // Writes the rows by SQL so that the test can choose quarter, type and id freely, without the
    // rules or the numbering of the DAL.
    const auto linha = [&](const QString &trimestre,
                           const char *tipo,
                           const char *venc,
                           const char *saldo,
                           const char *cobertura,
                           int id) {
        // The first arg call fills %1 to %7 with texts in a single pass, and the second puts the
        // number into the remaining %8.
        db.exec({u"insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora,"
                 u" datavencimento, saldointercambio, tipocobertura, id) values ('%1', '%2', '%3', '%4', '%5', %6,"
                 u" '%7', %8)"_s
                     .arg(kOp,
                          trimestre,
                          QLatin1String(tipo),
                          regA,
                          QLatin1String(venc),
                          QLatin1String(saldo),
                          QLatin1String(cobertura))
                     .arg(id)});
    };
    // The two directions need different ids. The number fills %1 first, and the following call
    // takes the remaining markers in ascending order.
    for (const char *tipo : {"R", "P"})
        db.exec(
            {u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, operadora_ans, cnpj, saldo)"
             u" values (%1, '%2', '201203', '%3', 'S', '%4', 4)"_s.arg(*tipo == 'R' ? 1 : 2)
                 .arg(kOp, QLatin1String(tipo), cnpjA)});
    // February is stored before January, so the order expected below can only come from the list
    // sorting by due date.
    linha(u"201203"_s, "R", "2017-02-10", "20", "H", 0);
    linha(u"201203"_s, "R", "2017-01-10", "10", "H", 0);
    linha(u"201203"_s, "P", "2017-01-10", "3", "H", 0);
    linha(u"201203"_s, "F", "2017-01-10", "7.5", "O", 4);
    // The loop calls Next only after reading a row, so it relies on the query already standing on
    // the first one, and on Eof being true at once when there are none.
    const auto lista = [](TKVQueryPtr q) {
        QStringList out;
        for (; !q->Eof(); q->Next())
            out << q->FieldByName(u"nome"_s).toString() + u"|"_s + q->FieldByName(u"tipo"_s).toString();
        return out;
    };
    // Both directions are stored, but only the payable one may come back. The inserted row has no
    // name, so the list has to take it from the registered institution.
    EXPECT_EQ(lista(TIntercambio().DAL().Lista(u"P"_s)), QStringList{u"ALFA SAUDE S.A.|P"_s});
    // The entity is a temporary that is gone after this statement, so the returned pointer must
    // keep the query usable for the loop.
    TKVQueryPtr receber = TIntercambio_Eventual().DAL().Lista(u"R"_s);
    QStringList vencimentos;
    for (; !receber->Eof(); receber->Next())
        vencimentos << receber->FieldByName(u"nome"_s).toString() + u"|"_s +
                           receber->FieldByName(u"datavencimento"_s).toDate().toString(Qt::ISODate);
    EXPECT_EQ(vencimentos, (QStringList{u"ALFA SAUDE S.A.|2017-01-10"_s, u"ALFA SAUDE S.A.|2017-02-10"_s}));
    QString cobertura;
    TKVCurrency saldo;
    // The row is found by its id, and cover and balance come back through the reference arguments.
    // It is asserted because the next lines read them.
    ASSERT_TRUE(TIntercambio_Eventual().DAL().LerAFaturar(4, cobertura, saldo));
    EXPECT_EQ(cobertura, u"O"_s);
    EXPECT_EQ(saldo.ToDecimalText(2), u"7.50"_s);
    EXPECT_FALSE(TIntercambio_Eventual().DAL().LerAFaturar(5, cobertura, saldo));
    // Another quarter sees none of them.
    Trimestre(u"201204"_s);
    EXPECT_TRUE(lista(TIntercambio().DAL().Lista(u"P"_s)).isEmpty());
    EXPECT_TRUE(lista(TIntercambio_Eventual().DAL().Lista(u"R"_s)).isEmpty());
    // Id 4 exists, but in the former quarter, so the id alone is not enough to find a row.
    EXPECT_FALSE(TIntercambio_Eventual().DAL().LerAFaturar(4, cobertura, saldo));
    // A failed read leaves the arguments as they were: the cover is still the O from the
    // successful one.
    EXPECT_EQ(cobertura, u"O"_s);
}

TEST(RotulosEventual, ReceivableAccountsFrom2017)
{
    // These are neighbouring quarters on either side of the change of year: the last of 2016 has
    // two accounts, and from the first of 2017 each is joined by one ending in 021.
    EXPECT_EQ(IntercambioEventual::ContasReceber(u"201604"_s), u"124119022 + 124129022"_s);
    EXPECT_EQ(IntercambioEventual::ContasReceber(u"201701"_s), u"124119021 + 124119022 + 124129021 + 124129022"_s);
}

} // namespace intercambio_entity_test
