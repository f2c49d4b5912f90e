// The IN 20 import: every line is checked first and the quarter is replaced only by a
// file without a failing line.
#include "financial/in20/importa_in20.h"

#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_files.h"
#include "tests/support/test_in20.h"

#include <QTemporaryDir>

namespace importa_in20_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// A type 1 line of the account with competence 31/01/2023 and the given start balance.
QString conta(const QString &c, const QString &inicial = u"100,00"_s, const QString &data = u"31/01/2023"_s)
{
    // Seven fields. The three fixed amounts are the 10.00 0.50 90.50 that the expected accounts
    // repeat; only the start balance varies.
    return u"1;%1;%2;%3;10,00;0,50;90,50"_s.arg(c, data, inicial);
}

// A type 2 line: account, type, name, competence, REFIS date, total, owed, paid instalments.
QString saldo(const QString &c,
              const QString &nome,
              const QString &tipo = u"DIF"_s,
              const QString &data = u"2023-01-15"_s,
              const QString &refis = u"01/06/2020"_s,
              const QString &pagas = u"3"_s,
              const QString &inicial = u"50,00"_s)
{
    // Fifteen fields, with the type before the name although the parameters have the name first.
    // The total of instalments is fixed at 60, so 61 paid is the smallest number that goes past
    // it.
    return u"2;%1;%2;%3;%4;%5;60;600,00;300,00;10;%6;%7;5,00;1,00;46,00"_s.arg(
        c, tipo, nome, data, refis, pagas, inicial);
}

} // namespace

// Each test writes its lines with Arquivo(), runs them through Importar() and compares the stored
// accounts and rows, usually with those of Antigos() as the quarter's earlier content.
class ImportaIN20 : public In20Test {
protected:
    QString Arquivo(const QStringList &linhas)
    {
        // The counter gives every file its own name. Lines are joined with CRLF, and the last one
        // has no line end.
        return WriteFile(dir.filePath(u"in20_%1.txt"_s.arg(++m_n)), linhas.join(u"\r\n"_s).toUtf8());
    }
    // Runs the import as the window does: stored only when the file was read without a failing line.
    QStringList Importar(const QStringList &linhas, bool *armazenado = nullptr)
    {
        // One object reads and then saves: Importar() keeps the lines it read, and Salvar() writes
        // them without seeing the file again.
        TImportaIN20 imp;
        const bool lido = imp.Importar(Arquivo(linhas));
        // Both tests are needed: failing lines are gathered in the object instead of thrown, and
        // Salvar() must not run when there is one, or the quarter would be replaced by a refused
        // file.
        if (lido && !imp.HasError())
            imp.Salvar();
        if (armazenado)
            *armazenado = lido && !imp.HasError();
        // Turns the error table into "line: message" texts in its own order, so that a test can
        // compare all the errors at once.
        QStringList erros;
        TKVMemTable &t = imp.Erros().GetDataset();
        for (t.First(); !t.Eof(); t.Next())
            erros << t.FieldByName(u"LinhaNumero"_s).toString() + u": "_s + t.FieldByName(u"Mensagem"_s).toString();
        return erros;
    }
    void Antigos()
    {
        // The account goes in before its row, since a row belongs to an account.
        Conta(kTributoC);
        Saldo(kTributoC, 1, u"ANTIGO"_s);
    }
    // Written as Saldos() shows a row: account, sequence, name.
    const QStringList kAntigos = {u"236430011/1 ANTIGO"_s};

    QTemporaryDir dir;

private:
    int m_n = 0;
};

TEST_F(ImportaIN20, FilesThatAreStored)
{
    struct Case {
        const char *name;
        QStringList linhas;
        QStringList contas;
        QStringList saldos;
    };
    // Sequences follow the type 2 lines through the whole file and do not restart for each
    // account: B1, A1, B2, A2 get 1 to 4, so account 215310011 ends up with 2 and 4. The account
    // may come after its rows, and blank lines are skipped. An unreadable amount is stored as 0.00
    // without an error.
    const std::vector<Case> cases = {
        // clang-format off
        {"one account, two rows",
         {conta(kTributoA), saldo(kTributoA, u"IRPJ"_s), saldo(kTributoA, u"CSLL"_s)},
         {u"215310011 100.00 10.00 0.50 90.50"_s},
         {u"215310011/1 IRPJ"_s, u"215310011/2 CSLL"_s}},
        {"rows before their account, sequences across the quarter",
         {saldo(kTributoB, u"B1"_s), saldo(kTributoA, u"A1"_s), u""_s, conta(kTributoA), saldo(kTributoB, u"B2"_s),
          conta(kTributoB), saldo(kTributoA, u"A2"_s), u"  "_s},
         {u"215310011 100.00 10.00 0.50 90.50"_s, u"216320011 100.00 10.00 0.50 90.50"_s},
         {u"215310011/2 A1"_s, u"215310011/4 A2"_s, u"216320011/1 B1"_s, u"216320011/3 B2"_s}},
        {"amounts written both ways, unreadable as 0",
         {conta(kTributoA, u"1.234,56"_s), conta(kTributoB, u"1234.56"_s), conta(kTributoC, u"abc"_s)},
         {u"215310011 1234.56 10.00 0.50 90.50"_s, u"216320011 1234.56 10.00 0.50 90.50"_s,
          u"236430011 0.00 10.00 0.50 90.50"_s},
         {}},
        {"lower-case type kept, quoted line",
         {conta(kTributoA), u"\""_s + saldo(kTributoA, u"X"_s, u"dot"_s) + u"\""_s},
         {u"215310011 100.00 10.00 0.50 90.50"_s},
         {u"215310011/1 X"_s}},
        {"empty file", {}, {}, {}},
        {"blank lines only", {u""_s, u"   "_s, u""_s}, {}, {}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, so that each case starts from the old account
        // alone and shows that it is replaced.
        db.exec({u"delete from tributo_conta"_s});
        Antigos();
        bool armazenado = false;
        EXPECT_EQ(Importar(c.linhas, &armazenado), QStringList{});
        EXPECT_TRUE(armazenado);
        // For the empty and the blank file nothing is expected here, not even the old account:
        // such a file counts as stored and empties the quarter.
        EXPECT_EQ(Contas(), c.contas);
        EXPECT_EQ(Saldos(), c.saldos);
        // Comparing with a std::string compares the text; two char pointers would be compared by
        // address. The type needs its own query because the rows of Saldos() do not show it.
        if (c.name == std::string("lower-case type kept, quoted line")) {
            EXPECT_EQ(db.texts(u"select distinct tipoimposto from tributo_saldo"_s), QStringList{u"dot"_s});
        }
    }
}

TEST_F(ImportaIN20, DatesAndTheEmptyRefisDate)
{
    // The result is not looked at: a refused line would leave the quarter without these rows, and
    // the queries below would fail.
    Importar({conta(kTributoA, u"1,00"_s, u"2023-03-31"_s),
              conta(kTributoB, u"1,00"_s, u"31/03/2023"_s),
              saldo(kTributoA, u"COM"_s, u"DIF"_s, u"31/01/2023"_s, u"01/06/2020"_s),
              saldo(kTributoA, u"SEM"_s, u"DIF"_s, u"2023-01-31"_s, u""_s)});
    EXPECT_EQ(db.texts(u"select distinct dtcompetencia from tributo_conta"_s), QStringList{u"2023-03-31"_s});
    // An empty REFIS date is not stored as null, which the coalesce would show, but as 1899-12-30,
    // the day zero of Delphi dates. Code that looks for a missing date has to test for that day.
    EXPECT_EQ(db.texts(u"select nomeimposto || ' ' || datacompetencia || ' ' || coalesce(dataadesaorefis, 'null') "
                       "from tributo_saldo order by sequencia"_s),
              (QStringList{u"COM 2023-01-31 2020-06-01"_s, u"SEM 2023-01-31 1899-12-30"_s}));
}

TEST_F(ImportaIN20, FailingLinesRefuseTheWholeFile)
{
    const QString kPeriodo = u"Informe o período de competência.\r\n"_s;
    const QString kTipo = u"Tipo de registro deve ser 1 ou 2. Informado: "_s;
    struct Case {
        const char *name;
        QStringList linhas;
        QStringList erros;
    };
    const std::vector<Case> cases = {
        // clang-format off
        {"record type 01",
         {conta(kTributoA), u"01;"_s + kTributoA + u";31/01/2023;1;1;1;1"_s},
         {u"2: "_s + kTipo + u"01"_s}},
        {"a header line",
         {u"Tipo;Conta;Data;Inicio;Pago;Atual;Final"_s, conta(kTributoA)},
         {u"1: "_s + kTipo + u"Tipo"_s}},
        {"8-digit account", {conta(u"21531001"_s)}, {u"1: Informe uma conta analítica de 9 dígitos.\r\n"_s}},
        {"not a number",
         {conta(u"2153A0011"_s)},
         {u"1: O campo  Conta Contábil deve conter somente números de 0 a 9.\r\nValor informado: 2153A0011\r\n"_s}},
        {"instalments not a number",
         {conta(kTributoA), saldo(kTributoA, u"X"_s, u"DIF"_s, u"2023-01-15"_s, u""_s, u"x3"_s)},
         {u"2: O campo  Qtd Parcelas Pagas Trimestre deve conter somente números de 0 a 9.\r\nValor informado: x3\r\n"_s}},
        {"paid instalments past the total",
         {conta(kTributoA), saldo(kTributoA, u"X"_s, u"DIF"_s, u"2023-01-15"_s, u""_s, u"61"_s)},
         {u"2: A quantidade de parcelas Pagas não pode ser maior que o número total de parcelas.\r\n"_s}},
        {"no such day",
         {conta(kTributoA, u"1"_s, u"31/02/2023"_s), saldo(kTributoA, u"X"_s, u"DIF"_s, u"31/02/2023"_s)},
         {u"1: "_s + kPeriodo, u"2: "_s + kPeriodo}},
        {"repeated account",
         {conta(kTributoA), conta(kTributoA)},
         {u"2: Já existe lançamento para a conta: 215310011"_s}},
        {"a row without its account",
         {conta(kTributoA), u""_s, saldo(kTributoB, u"X"_s)},
         {u"3: Conta informada 216320011 com tipo 2 (lançamento de saldo), não informada com tipo 1 (Tributo). Para os "
          "apontamentos de saldo deve existir a conta de tributo."_s}},
        {"a name longer than the column",
         {conta(kTributoA), saldo(kTributoA, QString(101, u'N'))},
         {u"2: O tamanho máximo para o campo \"Denominação\" deve ser 100 caracteres.\r\n"_s}},
        // clang-format on
    };
    // Stored once, outside the loop: no case may change the quarter, so the same old row has to be
    // found after each of them.
    Antigos();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true, so the false expected below can only come from the import.
        bool armazenado = true;
        EXPECT_EQ(Importar(c.linhas, &armazenado), c.erros);
        EXPECT_FALSE(armazenado);
        EXPECT_EQ(Saldos(), kAntigos);
    }
}

TEST_F(ImportaIN20, AShortLineStopsTheReading)
{
    Antigos();
    // Five of the seven fields of an account, then fourteen of the fifteen of a row: the second
    // shows that a single missing field is enough.
    for (const QString &curta : {u"1;215310011;31/01/2023;1;1"_s, saldo(kTributoA, u"X"_s).section(u';', 0, 13)}) {
        SCOPED_TRACE(curta.toStdString());
        const QString arquivo = Arquivo({conta(kTributoA), u""_s, curta});
        TImportaIN20 imp;
        try {
            // Too few fields raise an exception at once, unlike the other faults, which are
            // gathered as errors while the reading goes on.
            imp.Importar(arquivo);
            ADD_FAILURE() << "no error raised";
        } catch (const EKVError &e) {
            // Only the start is compared: the fixed sentence, the path and the line number. What
            // follows is left open.
            EXPECT_TRUE(e.message().startsWith(u"Ocorreu um erro durante a leitura do arquivo.\r\n"_s + arquivo +
                                               u"\r\n3\r\n"_s))
                << e.message().toStdString();
        }
        EXPECT_EQ(Saldos(), kAntigos);
    }
}

TEST_F(ImportaIN20, ADatabaseErrorWhileSavingLeavesTheQuarterAsItWas)
{
    Antigos();
    TImportaIN20 imp;
    // The reading has to end without errors before the trigger is created, so that the failure can
    // only come from saving.
    ASSERT_TRUE(imp.Importar(Arquivo({conta(kTributoA), saldo(kTributoA, u"X"_s)})));
    ASSERT_FALSE(imp.HasError());
    // The account leaves the quarter's operator between reading and saving: the insert
    // of the discrimination row is refused by the database.
    db.exec({u"create exception in20_recusa 'recusado'"_s,
             u"create trigger in20_recusa for tributo_saldo before insert as begin exception in20_recusa; end"_s});
    // The trigger raises its exception on any insert into tributo_saldo, so Salvar() fails at the
    // discrimination row, and the error reaches the caller.
    EXPECT_THROW(imp.Salvar(), std::exception);
    EXPECT_EQ(Saldos(), kAntigos);
    // The old account is back and 215310011 is absent, so the deletion and the new rows are undone
    // as one.
    EXPECT_EQ(Contas(), QStringList{u"236430011 0.00 0.00 0.00 0.00"_s});
}

} // namespace importa_in20_test
