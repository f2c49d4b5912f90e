/*
 * Runs the whole monthly validation over a table of small periods and compares the findings it
 * stores, text for text. A case names a month, a function that writes its trial balance, cash
 * flow, chart signs or neighbouring periods, the codes it looks at and the findings expected for
 * them. The test creates the period, lets the case fill it, validates it and reads the findings
 * back in the order of writing. Helpers write straight to the tables, and most cases start from
 * four group accounts that balance and then disturb one thing.
 */
#include "monthly/validation/valida_competencia_mensal_service.h"
#include "tests/support/test_mensal.h"

#include <functional>
#include <vector>

namespace valida_mensal_regras_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// A stored finding as the user would read it. tipo is "A" for a warning or "E" for an error.
struct TAchado {
    QString codigo;
    QString tipo;
    QString titulo;
    QString detalhe;
    // Compares the four texts exactly, so a changed blank or line break in a message fails the
    // case.
    bool operator==(const TAchado &) const = default;
};

// googletest finds this overload through the type's namespace and uses it when a comparison fails.
// Line breaks are shown as <CRLF>, so a missing or extra one can be seen.
void PrintTo(const TAchado &a, std::ostream *os)
{
    *os << "{" << a.codigo.toStdString() << " " << a.tipo.toStdString() << " | " << a.titulo.toStdString() << " | "
        << QString(a.detalhe).replace(u"\r\n"_s, u"<CRLF>"_s).toStdString() << "}";
}

// The operator of these tests. A period's id is this number followed by year and month, as in
// 123456202402.
const QString kReg = u"123456"_s;

// The stored findings of a period in the order they were written, limited to the codes.
std::vector<TAchado> achados(const QString &id, const QStringList &codigos)
{
    auto q = KVData::CreateQuery(u"select codigo_erro, tipo, descricao, detalhe from valida_item"
                                 " where valida_id = :i order by id"_s);
    q->SetParam(u"i"_s, id);
    q->Open(u"ler os achados"_s);
    std::vector<TAchado> out;
    // Filters after reading, which keeps the writing order among the chosen codes. Findings with
    // other codes are dropped and cannot fail a case.
    for (; !q->Eof(); q->Next())
        if (codigos.contains(q->FieldValue(0).toString()))
            out.push_back({q->FieldValue(0).toString(),
                           q->FieldValue(1).toString(),
                           q->FieldValue(2).toString(),
                           q->FieldValue(3).toString()});
    return out;
}

// One more line of the chart for the account, whatever it lists already.
void outraLinhaDoPlano(const QString &conta, const QString &valor)
{
    // The new id is one above the highest in the whole table, or 1 when the table is empty. A
    // select of max without grouping gives exactly one row, so one line is inserted in either
    // case, even for an account listed already.
    auto q = KVData::CreateQuery(u"insert into PlanoContaEstrutura (PlanoContaEstruturaID, PlanoContaID, id_conta,"
                                 " descricao, sinal) select coalesce(max(PlanoContaEstruturaID), 0) + 1, 'RN472', :c,"
                                 " 'CONTA DE TESTE', :s from PlanoContaEstrutura"_s);
    q->SetParam(u"c"_s, conta);
    q->SetParam(u"s"_s, valor);
    q->ExecSQL(u"gravar o sinal da conta"_s);
}

// A chart account with its sign, added or changed.
void sinal(const QString &conta, const QString &valor)
{
    auto existe = KVData::CreateQuery(u"select count(*) from PlanoContaEstrutura where PlanoContaID = 'RN472'"
                                      " and id_conta = :c"_s);
    existe->SetParam(u"c"_s, conta);
    existe->Open(u"procurar a conta do plano"_s);
    // The count query returns a row even when nothing matches, so its value can be read without
    // testing for the end.
    if (existe->FieldValue(0).toInt() == 0) {
        outraLinhaDoPlano(conta, valor);
        return;
    }
    // Changes the sign on whatever lines the chart has for this account. To list an account twice
    // with different signs, a case has to call outraLinhaDoPlano instead.
    auto q = KVData::CreateQuery(
        u"update PlanoContaEstrutura set sinal = :s where PlanoContaID = 'RN472' and id_conta = :c"_s);
    q->SetParam(u"c"_s, conta);
    q->SetParam(u"s"_s, valor);
    q->ExecSQL(u"gravar o sinal da conta"_s);
}

// A quarterly trial balance of the operator: its Operadora row and one account.
void trimestral(const QString &trimestre, const QString &conta, const char *saldoFinal)
{
    auto existe = KVData::CreateQuery(
        u"select count(*) from operadora where id_operadora = :o and id_trimestre = :t"_s);
    existe->SetParam(u"o"_s, kReg);
    existe->SetParam(u"t"_s, trimestre);
    existe->Open(u"procurar o trimestre"_s);
    // The operator's row for a quarter is inserted once; a further call for the same quarter, as
    // in the case with accounts 1 and 111111111, adds just its account.
    if (existe->FieldValue(0).toInt() == 0) {
        auto q = KVData::CreateQuery(u"insert into operadora (id_operadora, id_trimestre) values (:o, :t)"_s);
        q->SetParam(u"o"_s, kReg);
        q->SetParam(u"t"_s, trimestre);
        q->ExecSQL(u"gravar o trimestre"_s);
    }
    // Opening balance, debit and credit are 0, because the comparison with a month looks at the
    // quarter's final balance.
    balancete::inserir(kReg, trimestre, conta, "0", "0", "0", saldoFinal);
}

// Writes one line of the monthly cash flow. The amount comes as decimal text such as "-5", and the
// description matters, since its "(-)" mark tells which sign the rule expects.
void fluxo(const QString &id, const QString &codigo, const QString &descricao, const char *valor)
{
    auto q = KVData::CreateQuery(u"insert into fluxo_caixa_mensal (competencia_mensal_id, codigo, descricao, valor)"
                                 " values (:i, :c, :d, :v)"_s);
    q->SetParam(u"i"_s, id);
    q->SetParam(u"c"_s, codigo);
    q->SetParam(u"d"_s, descricao);
    q->SetParam(u"v"_s, balancete::valor(valor));
    q->ExecSQL(u"gravar a linha do fluxo de caixa"_s);
}

// One row of the period's trial balance with the amounts given; a null pointer stores NULL.
void gravarComNulos(const QString &id,
                    const QString &conta,
                    const char *inicial,
                    const char *debito,
                    const char *credito,
                    const char *final)
{
    // The row is written first with the amounts as given, and the columns whose pointer is null
    // are then emptied one at a time.
    Gravar(id, conta, inicial, debito, credito, final);
    const std::pair<QString, const char *> colunas[] = {
        {u"saldo_inicial"_s, inicial}, {u"debito"_s, debito}, {u"credito"_s, credito}, {u"saldo_final"_s, final}};
    for (const auto &[coluna, valor] : colunas) {
        if (valor)
            continue;
        // A column name cannot be a bound parameter, so it is put into the text; it comes from the
        // fixed list above.
        auto q = KVData::CreateQuery(
            u"update balancete_mensal set %1 = null where competencia_mensal_id = :i and conta = :c"_s.arg(coluna));
        q->SetParam(u"i"_s, id);
        q->SetParam(u"c"_s, conta);
        q->ExecSQL(u"apagar o valor da conta"_s);
        // Proves that exactly this account's row was changed. In a helper, a fatal check returns
        // from the helper alone, and the calling case goes on.
        ASSERT_EQ(q->RowsAffected(), 1);
    }
}

// Groups 1 to 4 that pass every rule of their own: 1 = 2 + 3 - 4, a result of 100.
void gruposCorretos(const QString &id)
{
    // 900 + 300 - 200 = 1000, with no account 61. Opening balances are 0, so no month or quarter
    // before has to hold these accounts. A case that writes one of them again afterwards is judged
    // by the later amounts.
    Gravar(id, u"1"_s, "0", "1000", "0", "1000");
    Gravar(id, u"2"_s, "0", "0", "900", "900");
    Gravar(id, u"3"_s, "0", "0", "300", "300");
    Gravar(id, u"4"_s, "0", "200", "0", "200");
}

// The line break as the stored details have it.
const QString CRLF = u"\r\n"_s;

// One period and its expected outcome. The table is built when googletest registers its tests,
// before a fixture exists, so database work belongs in preparar, which runs inside the test.
struct TCaso {
    // Becomes part of the test's name once blanks are replaced, so it must be unique and hold
    // unaccented letters, digits and blanks alone.
    const char *nome;
    QString competencia;
    std::function<void(const QString &id)> preparar;
    // The codes the case looks at. A code listed here but absent from esperados must not be
    // written, so listing one is itself a check.
    QStringList codigos;
    std::vector<TAchado> esperados;
    // Last and with a default, so that just the cooperative case has to name another modality.
    QString modalidade = u"MEDGR"_s;
};

// Without this, a failure would print the case as raw bytes.
void PrintTo(const TCaso &c, std::ostream *os) { *os << c.nome; }

// The codes about opening balances against the month or quarter before, so those cases also prove
// that the other codes of this family stay silent.
const QStringList kSaldosAnteriores{
    u"BLC001"_s, u"BLC002"_s, u"BLC003"_s, u"BLC004"_s, u"BLC005"_s, u"BLC006"_s, u"BLC007"_s};

// Builds the table. Findings within a case are listed in the order the run writes them, which is
// part of what is compared.
std::vector<TCaso> casos()
{
    const QString obs =
        u"OBS: Se existir a Competência Trimestral 2023T4, a validação entre Saldos Iniciais e Finais será feita "
        "através dela."_s;
    // January 2024 has no month before to compare with, so this warning opens both cases of that
    // month, with or without the quarter 2023T4.
    const TAchado blc001{u"BLC001"_s,
                         u"A"_s,
                         u"Competência Inicial do DIOPS Mensal"_s,
                         u"A Competência 2024/01 é a primeira a ser entregue do DIOPS Mensal, portanto não haverá "
                         "validação com os Saldos Finais e Iniciais da Competência Mensal anterior 2023/12."_s +
                             CRLF + obs};
    // The closing bracket belongs to the text compared. This title goes with an account the chart
    // lists itself; an account judged through another one gets the title without the bracket.
    const QString sinal14 = u"Conta com sinal divergente do Plano de Contas)"_s;
    // Shared ending of those details, with two blanks after the comma. What follows is joined to
    // it directly, with no line break unless a case adds one.
    const QString fora = u",  está divergente. A ANS poderá validar isto futuramente."_s;
    return {
        // clang-format off
        {"primeiro mes sem o trimestre 2023T4",
         u"202401"_s,
         gruposCorretos,
         kSaldosAnteriores,
         {blc001,
          {u"BLC005"_s, u"A"_s, u"Competência Trimestral Anterior não cadastrada"_s,
           u"A Competência Trimestral anterior 2023T4 não está cadastrada, portanto não é possível comparar os Saldos "
           "Finais e Iniciais entre Competências Mensal x Trimestral"_s}}},
        {"primeiro mes comparado com o trimestre 2023T4",
         u"202401"_s,
         [](const QString &id) {
             // Account 1 opens with 400 where the quarter closed with 500, which gives BLC007.
             // Account 111111111 opens with 0 and is silent although the quarter has 77. Account
             // 211111111 opens with 50 and the quarter lacks it, hence BLC006. Accounts 2, 3 and 4
             // are missing there too, but open with 0.
             gruposCorretos(id);
             Gravar(id, u"1"_s, "400", "600", "0", "1000");
             Gravar(id, u"111111111"_s, "0", "5", "0", "5");
             Gravar(id, u"211111111"_s, "50", "0", "0", "50");
             trimestral(u"202304"_s, u"1"_s, "500");
             trimestral(u"202304"_s, u"111111111"_s, "77");
         },
         kSaldosAnteriores,
         {blc001,
          {u"BLC007"_s, u"E"_s, u"Conta com Saldo Final e Inicial divergentes entre Competência Mensal x Trimestral"_s,
           u"A conta 1 - CONTA DE TESTE 1 está com Saldo Final e Inicial divergentes entre as Competências Mensal x "
           "Trimestral: "_s +
               CRLF + u"2023T4 (saldo final)=500,00"_s + CRLF + u"2024/01 (saldo inicial)=400,00"_s},
          {u"BLC006"_s, u"E"_s, u"Conta não existe na Competência Trimestral Anterior"_s,
           u"A Conta 211111111 - CONTA DE TESTE 211111111 não existe na Competência Trimestral Anterior 2023T4"_s +
               CRLF + u"Saldo inicial: 50,00"_s}}},
        {"mes anterior nao cadastrado",
         u"202403"_s,
         gruposCorretos,
         kSaldosAnteriores,
         {{u"BLC002"_s, u"A"_s, u"Competência Mensal Anterior não Cadastrada"_s,
           u"A Competência Mensal anterior 2024/02 não está cadastrada, portanto não é possível comparar os Saldos "
           "Finais e Iniciais entre as Competências Mensais"_s}}},
        {"saldos do mes anterior",
         u"202403"_s,
         [](const QString &id) {
             // The month before is created here, so BLC002 does not arise. Account 1 opens with
             // 900 after closing with 1000 and gives BLC004. Account 111111111 opens with 0 after
             // 8 and is silent. Account 211111111 opens with 10 and was not there, which gives
             // BLC003.
             InserirPeriodo(kReg, u"202402"_s);
             Gravar(kReg + u"202402"_s, u"1"_s, "0", "0", "0", "1000");
             Gravar(kReg + u"202402"_s, u"111111111"_s, "0", "0", "0", "8");
             gruposCorretos(id);
             Gravar(id, u"1"_s, "900", "100", "0", "1000");
             Gravar(id, u"111111111"_s, "0", "3", "0", "3");
             Gravar(id, u"211111111"_s, "10", "0", "0", "10");
         },
         kSaldosAnteriores,
         {{u"BLC004"_s, u"E"_s, u"Conta com Saldo Final e Inicial divergentes entre Competências Mensais"_s,
           u"A conta 1 - CONTA DE TESTE 1 está com Saldo Final e Inicial divergentes entre as Competências Mensal x "
           "Mensal: "_s +
               CRLF + u"2024/02 (saldo final)=1.000,00"_s + CRLF + u"2024/03 (saldo inicial)=900,00"_s},
          {u"BLC003"_s, u"E"_s, u"Conta não existe na Competência Mensal Anterior"_s,
           u"A Conta 211111111 - CONTA DE TESTE 211111111 não existe na Competência Anterior 2024/02"_s + CRLF +
               u"Saldo inicial: 10,00"_s}}},
        {"valores nulos e contas seguidas de brancos",
         u"202403"_s,
         [](const QString &id) {
             const QString anterior = kReg + u"202402"_s;
             InserirPeriodo(kReg, u"202402"_s);
             Gravar(anterior, u"111111112"_s, "0", "0", "0", "8");
             // A null final balance in the month before counts as no account at all: 121111111
             // opens with 5 and is told as missing, BLC003, not as divergent.
             gravarComNulos(anterior, u"121111111"_s, "0", "0", "0", nullptr);
             // The engine finds an account whatever blanks follow it.
             Gravar(anterior, u"211111111 "_s, "0", "0", "0", "10");
             gruposCorretos(id);
             // An empty amount is not a zero: this row, with three zeros and one null, gives no
             // BLC008, and neither does 191111111 with four nulls. Account 291111111, where the
             // zeros are real, does.
             gravarComNulos(id, u"111111111"_s, nullptr, "0", "0", "0");
             Gravar(id, u"111111112"_s, "7", "1", "0", "8");
             Gravar(id, u"121111111"_s, "5", "0", "0", "5");
             gravarComNulos(id, u"191111111"_s, nullptr, nullptr, nullptr, nullptr);
             Gravar(id, u"211111111"_s, "10", "0", "0", "10");
             Gravar(id, u"291111111"_s, "0");
             // A second row beside account 3, which ends at 300. The blank does not hide it from
             // the rule for groups 3 and 4, so its -1 gives BLC010, and the message shows the
             // blank.
             Gravar(id, u"3 "_s, "0", "0", "0", "-1");
         },
         {u"BLC003"_s, u"BLC004"_s, u"BLC008"_s, u"BLC010"_s},
         {{u"BLC004"_s, u"E"_s, u"Conta com Saldo Final e Inicial divergentes entre Competências Mensais"_s,
           u"A conta 111111112 - CONTA DE TESTE 111111112 está com Saldo Final e Inicial divergentes entre as "
           "Competências Mensal x Mensal: "_s +
               CRLF + u"2024/02 (saldo final)=8,00"_s + CRLF + u"2024/03 (saldo inicial)=7,00"_s},
          {u"BLC003"_s, u"E"_s, u"Conta não existe na Competência Mensal Anterior"_s,
           u"A Conta 121111111 - CONTA DE TESTE 121111111 não existe na Competência Anterior 2024/02"_s + CRLF +
               u"Saldo inicial: 5,00"_s},
          {u"BLC008"_s, u"A"_s, u"Conta com saldo 0"_s,
           u"A Conta 291111111 - CONTA DE TESTE 291111111 está com saldo 0, verifique se o Saldo está correto."_s},
          {u"BLC010"_s, u"E"_s, u"As contas 3 e 4 devem ter Saldo Final maior que 0"_s,
           u"O saldo final da conta 3  - CONTA DE TESTE 3  está igual a 0."_s + CRLF + u"Saldo Final = -1,00"_s}}},
        {"conta zerada",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // A zero account with nothing else wrong, so the warning is the whole outcome for
             // this code.
             Gravar(id, u"111111111"_s, "0");
         },
         {u"BLC008"_s},
         {{u"BLC008"_s, u"A"_s, u"Conta com saldo 0"_s,
           u"A Conta 111111111 - CONTA DE TESTE 111111111 está com saldo 0, verifique se o Saldo está correto."_s}}},
        {"saldo inicial do resultado em janeiro",
         u"202501"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // In January account 3 opens with 5 and is told. Account 31 below it opens with 5 as
             // well and is not, so the rule looks at the group account itself.
             Gravar(id, u"3"_s, "5", "0", "295", "300");
             Gravar(id, u"31"_s, "5", "0", "0", "5");
         },
         {u"BLC009"_s},
         {{u"BLC009"_s, u"E"_s, u"Conta com saldo inicial diferente de 0"_s,
           u"O saldo Inicial da conta 3 - CONTA DE TESTE 3 está diferente de 0."_s + CRLF +
               u"Para o mês 1, as contas do grupo 3, 4, 6 e 7 devem ter saldo inicial igual a 0."_s + CRLF +
               u"Saldo Inicial = 5,00"_s}}},
        {"saldo inicial do resultado fora de janeiro",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // The same amounts as in January; in February an opening balance of 5 in account 3 is
             // allowed.
             Gravar(id, u"3"_s, "5", "0", "295", "300");
         },
         {u"BLC009"_s},
         {}},
        {"receita e despesa nao positivas e a conta 1319",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // A final balance of 0 and one of -5 both break the rule, which asks for more than 0.
             // Account 1319 gives a third BLC010 because the default modality MEDGR is not a
             // cooperative.
             Gravar(id, u"3"_s, "0");
             Gravar(id, u"4"_s, "0", "0", "5", "-5");
             Gravar(id, u"1319"_s, "0", "2", "0", "2");
         },
         {u"BLC010"_s},
         {{u"BLC010"_s, u"E"_s, u"As contas 3 e 4 devem ter Saldo Final maior que 0"_s,
           u"O saldo final da conta 3 - CONTA DE TESTE 3 está igual a 0."_s + CRLF + u"Saldo Final = 0,00"_s},
          {u"BLC010"_s, u"E"_s, u"As contas 3 e 4 devem ter Saldo Final maior que 0"_s,
           u"O saldo final da conta 4 - CONTA DE TESTE 4 está igual a 0."_s + CRLF + u"Saldo Final = -5,00"_s},
          {u"BLC010"_s, u"E"_s, u"Movimento indevido na conta 1319"_s,
           u"Você tem movimento na conta 1319 - CONTA DE TESTE 1319 que é exclusiva para Cooperativas. Sua "
           "Modalidade na Competência está definida como MEDGR."_s +
               CRLF + u"Saldo Inicial = 0,00"_s + CRLF + u"Saldo Final = 2,00"_s}}},
        {"a conta 1319 de uma cooperativa",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // The same account with amounts of its own, accepted because the case ends by naming
             // the modality COOPM.
             Gravar(id, u"1319"_s, "1", "2", "0", "3");
         },
         {u"BLC010"_s},
         {},
         u"COOPM"_s},
        {"ativo diferente do passivo em dezembro",
         u"202412"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // One cent apart is enough for BLC012 in December. The full equation fails as well,
             // 1000.01 + 300 - 200 = 1100.01 against 1000, yet BLC013 must stay out, since in
             // month 12 account 1 is compared with account 2 alone.
             Gravar(id, u"2"_s, "0", "0", "1000.01", "1000.01");
         },
         {u"BLC012"_s, u"BLC013"_s},
         {{u"BLC012"_s, u"E"_s, u"Saldo Final do Ativo deve ser igual ao Saldo Final do Passivo no Mês 12"_s,
           u"O Saldo final do Ativo está divergente do Saldo Final do Passivo."_s + CRLF +
               u"Saldo final Ativo  = 1.000,00"_s + CRLF + u"Saldo final Passivo = 1.000,01"_s}}},
        {"equacao do balancete certa ao centavo",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // 899.99 + 300 - 200 + 0.01 = 1000.00. Such cents have no exact binary form, so the
             // comparison must not trip over the tiny remainder. Accounts 1 and 2 differ here,
             // which outside December is no BLC012.
             Gravar(id, u"2"_s, "0", "0", "899.99", "899.99");
             Gravar(id, u"61"_s, "0", "0", "0.01", "-0.01");
         },
         {u"BLC012"_s, u"BLC013"_s},
         {}},
        {"equacao do balancete errada",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             Gravar(id, u"2"_s, "0", "0", "899.99", "899.99");
             // 899.99 + 300 - 200 - 0.5 = 999.49, while account 1 ends at 1000.
             Gravar(id, u"61"_s, "0", "0", "0", "0.5");
         },
         {u"BLC012"_s, u"BLC013"_s},
         {{u"BLC013"_s, u"E"_s, u"A validação do Balancete não está correta (1 = 2 + 3 - 4 - 61)"_s,
           u"O Saldo final do Ativo está divergente do Saldo Final do Passivo."_s + CRLF +
               u"Total Ativo (1) = 1.000,00"_s + CRLF + u"Total Passivo (2) = 899,99"_s + CRLF +
               u"Total Receita (3) = 300,00"_s + CRLF + u"Total Despesa (4) = 200,00"_s + CRLF +
               u"Total (61) = 0,50"_s + CRLF + u"Passivo + Receita - Despesa - Resultado = 999,49"_s}}},
        {"sinais do plano de contas",
         u"202402"_s,
         [](const QString &id) {
             // "+-" accepts either sign, so account 191111111 with -1 gives no finding.
             sinal(u"191111111"_s, u"+-"_s);
             sinal(u"251111111"_s, u"+"_s);
             sinal(u"311111110"_s, u"-"_s);
             sinal(u"461511110"_s, u"-"_s);
             // A wrong sign in the opening balance is a warning and in the final balance an error:
             // here -10 is told as "A" and the final 20 fits the "+".
             Gravar(id, u"111111111"_s, "-10", "30", "0", "20");
             Gravar(id, u"191111111"_s, "-1", "0", "0", "-1");
             Gravar(id, u"211111111"_s, "0", "7", "0", "-7");
             // Told like the account before it, but with one more sentence in the detail about
             // negative equity or accumulated losses.
             Gravar(id, u"251111111"_s, "0", "3", "0", "-3");
             Gravar(id, u"311111110"_s, "0", "0", "5", "5");
             // Judged through 311111110, the account with its last digit replaced by 0, whose sign
             // is "-"; the wording of the finding differs from that of an account listed itself.
             Gravar(id, u"311111111"_s, "0", "0", "5", "5");
             // A thirteen-digit account: it ends at 5 and 461511110 is marked "-", yet no finding
             // is expected for it.
             Gravar(id, u"4615111110001"_s, "0", "5", "0", "5");
         },
         {u"BLC014"_s},
         {{u"BLC014"_s, u"A"_s, sinal14,
           u"O Saldo Inicial da Conta 111111111 (CONTA DE TESTE 111111111) "_s + CRLF + u"deveria ser \"+\""_s + fora +
               u"Saldo Inicial = -10,00"_s},
          {u"BLC014"_s, u"E"_s, sinal14,
           u"O Saldo Final da Conta 211111111 (CONTA DE TESTE 211111111) "_s + CRLF + u"deveria ser \"+\""_s + fora +
               u"Saldo Final = -7,00"_s},
          {u"BLC014"_s, u"E"_s, sinal14,
           u"O Saldo Final da Conta 251111111 (CONTA DE TESTE 251111111) "_s + CRLF + u"deveria ser \"+\""_s + fora +
               CRLF +
               u"Observar se a empresa não encontra-se com Patrimônio Liquído negativo ou Prejuízos Acumulados"_s +
               u"Saldo Final = -3,00"_s},
          {u"BLC014"_s, u"E"_s, sinal14,
           u"O Saldo Final da Conta 311111110 (CONTA DE TESTE 311111110) "_s + CRLF + u"deveria ser \"-\""_s + fora +
               u"Saldo Final = 5,00"_s},
          {u"BLC014"_s, u"E"_s, u"Conta com sinal divergente do Plano de Contas"_s,
           u"O Saldo Final da Conta 311111111 (CONTA DE TESTE 311111111) "_s + CRLF +
               u"deveria ser \"-\",  está divergente.Saldo Final = 5,00"_s}}},
        {"sinais de conta fora do balancete listada duas vezes ou seguida de brancos",
         u"202402"_s,
         [](const QString &id) {
             // Compared with a nine-digit account the period does not hold.
             sinal(u"399999990"_s, u"-"_s);
             // Judged by 399999990, which just the chart has. Findings of this kind come after
             // those of accounts listed themselves, so 499999970 is told before this one.
             Gravar(id, u"399999991"_s, "0", "0", "5", "5");
             // Listed twice: the first line's sign is the one compared with.
             outraLinhaDoPlano(u"499999980"_s, u"+"_s);
             // Added with outraLinhaDoPlano, since sinal would overwrite the "+" of the first
             // line. Account 499999981 ends at -2 and must be told to be "+", not "-".
             outraLinhaDoPlano(u"499999980"_s, u"-"_s);
             Gravar(id, u"499999981"_s, "0", "0", "2", "-2");
             // Listed twice with the same sign: told twice.
             outraLinhaDoPlano(u"499999970"_s, u"+"_s);
             outraLinhaDoPlano(u"499999970"_s, u"+"_s);
             // Two equal lines in the chart match this one row twice, so the same finding is
             // expected two times.
             Gravar(id, u"499999970"_s, "0", "0", "2", "-2");
             // Followed by blanks in the chart.
             outraLinhaDoPlano(u"399999960 "_s, u"- "_s);
             // Found in spite of the blank after 399999960, and the message shows the sign as "-"
             // without its own blank.
             Gravar(id, u"399999961"_s, "0", "0", "1", "1");
         },
         {u"BLC014"_s},
         {{u"BLC014"_s, u"E"_s, sinal14,
           u"O Saldo Final da Conta 499999970 (CONTA DE TESTE 499999970) "_s + CRLF + u"deveria ser \"+\""_s + fora +
               u"Saldo Final = -2,00"_s},
          {u"BLC014"_s, u"E"_s, sinal14,
           u"O Saldo Final da Conta 499999970 (CONTA DE TESTE 499999970) "_s + CRLF + u"deveria ser \"+\""_s + fora +
               u"Saldo Final = -2,00"_s},
          {u"BLC014"_s, u"E"_s, u"Conta com sinal divergente do Plano de Contas"_s,
           u"O Saldo Final da Conta 399999961 (CONTA DE TESTE 399999961) "_s + CRLF +
               u"deveria ser \"-\",  está divergente.Saldo Final = 1,00"_s},
          {u"BLC014"_s, u"E"_s, u"Conta com sinal divergente do Plano de Contas"_s,
           u"O Saldo Final da Conta 399999991 (CONTA DE TESTE 399999991) "_s + CRLF +
               u"deveria ser \"-\",  está divergente.Saldo Final = 5,00"_s},
          {u"BLC014"_s, u"E"_s, u"Conta com sinal divergente do Plano de Contas"_s,
           u"O Saldo Final da Conta 499999981 (CONTA DE TESTE 499999981) "_s + CRLF +
               u"deveria ser \"+\",  está divergente.Saldo Final = -2,00"_s}}},
        {"sinais sem o plano de contas instalado",
         u"202402"_s,
         [](const QString &id) {
             // Runs inside the test, after the fixture has prepared the database. With no signs to
             // compare, the -7 of 211111111 brings no error; one warning says that the check could
             // not be done, and its text comes from the function that words it.
             KVData::CreateQuery(u"delete from PlanoContaEstrutura where PlanoContaID = 'RN472'"_s)
                 ->ExecSQL(u"apagar o plano do teste"_s);
             Gravar(id, u"211111111"_s, "0", "7", "0", "-7");
         },
         {u"BLC014"_s},
         {{u"BLC014"_s, u"A"_s, u"Plano de Contas não instalado"_s,
           u"Os sinais das contas não puderam ser conferidos com o Plano de Contas Padrão da ANS. "_s +
               TPlanoContaEstruturaDAL::MensagemPlanoNaoInstalado(u"PLANO_RN472"_s, u"RN-472"_s)}}},
        {"resultado do periodo zero",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // 300 - 300 with no account 61 leaves a result of exactly 0, which is what BLC015
             // warns about.
             Gravar(id, u"4"_s, "0", "300", "0", "300");
         },
         {u"BLC015"_s},
         {{u"BLC015"_s, u"A"_s, u"Resultado do Período"_s,
           u"O Resultado do período (3 - 4 - 61) tem que ser diferente de 0"_s + CRLF +
               u"Resultado Calculado = 0,00"_s}}},
        {"resultado do periodo de um centavo",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // The closest result that is still accepted: 300 - 299.99 = 0.01.
             Gravar(id, u"4"_s, "0", "299.99", "0", "299.99");
         },
         {u"BLC015"_s},
         {}},
        {"compensacao sem a conta 29",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // Account 19 has balances but there is no 29 to set against it, so nothing is
             // compared.
             Gravar(id, u"19"_s, "1", "0", "0", "2");
         },
         {u"BLC016"_s},
         {}},
        {"compensacao diferente",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // Opening and final balances are compared apart: 1.00 against 1.50 and 2.00 against
             // 3.00 give two findings under one code.
             Gravar(id, u"19"_s, "1", "1", "0", "2");
             Gravar(id, u"29"_s, "1.5", "0", "0", "3");
         },
         {u"BLC016"_s},
         {{u"BLC016"_s, u"E"_s, u"Saldo Inicial da 19 tem que igual da 29"_s,
           CRLF + u"O Saldo Inicial da Conta Compensação Ativo (19) deve ser igual ao da Conta Passivo (29)."_s + CRLF +
               u"Saldo Inicial (19) = 1,00"_s + CRLF + u"Saldo Inicial (29) = 1,50"_s},
          {u"BLC016"_s, u"E"_s, u"Saldo Final da 19 tem que igual da 29"_s,
           CRLF + u"O Saldo Final da Conta Compensação Ativo (19) deve ser igual ao da Conta Passivo (29)."_s + CRLF +
               u"Saldo Final (19) = 2,00"_s + CRLF + u"Saldo Final (29) = 3,00"_s}}},
        {"sem a conta de grupo 2",
         u"202402"_s,
         [](const QString &id) {
             // Account 1 is 100 so that 0 + 300 - 200 still matches it; the missing group 2 is
             // then told by BLC017 alone, without BLC013.
             Gravar(id, u"1"_s, "0", "100", "0", "100");
             Gravar(id, u"3"_s, "0", "0", "300", "300");
             Gravar(id, u"4"_s, "0", "200", "0", "200");
         },
         {u"BLC017"_s, u"BLC013"_s},
         {{u"BLC017"_s, u"E"_s, u"A conta de grupo \"2\" Passivo, não foi encontrada."_s,
           u"A estrutura do Balancete é inválida, a conta de grupo \"2\" deve existir."_s}}},
        {"sem a conta 121",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             // Without account 121 there is no cash movement to compare with, so FLC001 takes the
             // place of FLC002. The signs of the lines are checked all the same: 101 has no "(-)"
             // in its description and holds -5.
             fluxo(id, u"100"_s, u"ATIVIDADES OPERACIONAIS"_s, "5");
             fluxo(id, u"101"_s, u"Recebimentos de Planos Saúde"_s, "-5");
         },
         {u"FLC001"_s, u"FLC002"_s, u"FLC004"_s},
         {{u"FLC001"_s, u"E"_s, u"A conta 121 não consta no Balancete"_s,
           u"A Conta \"121\" não foi encontrada no Balancete da Competência \"2024/02\""_s},
          {u"FLC004"_s, u"E"_s, u"Valor com sinal invertido"_s,
           u"O código 101 (Recebimentos de Planos Saúde) deveria \"+\", está divergente."_s + CRLF +
               u"Valor = -5,00"_s}}},
        {"caixa liquido um centavo diferente",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             Gravar(id, u"121"_s, "100", "50.01", "0", "150.01");
             fluxo(id, u"100"_s, u"ATIVIDADES OPERACIONAIS"_s, "30");
             fluxo(id, u"200"_s, u"ATIVIDADES DE INVESTIMENTO"_s, "20");
             fluxo(id, u"400"_s, u"VARIAÇÃO LÍQUIDA DO CAIXA"_s, "50");
         },
         {u"FLC001"_s, u"FLC002"_s},
         {{u"FLC002"_s, u"E"_s, u"Caixa Líquido informado diverge do Balancete"_s,
           u"Caixa Líquido Informado no Quadro Fluxo de Caixa diverge do valor informado no Balancete:"_s + CRLF +
               u"Quadro Fluxo de Caixa = 50,00"_s + CRLF + u"Balancete = 50,01"_s + CRLF + u"Diferença = -0,01"_s +
               CRLF + CRLF + u"A fórmula é (Saldo Final 121 - Saldo Inicial 121)"_s + CRLF +
               u"Observação: A partir de 2022 a RN 528 passou a contemplar TODAS as contas do disponível para "
               "confêrencia da variação líquida de caixa."_s}}},
        {"caixa liquido igual ao movimento da 121",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             Gravar(id, u"121"_s, "100", "0", "0", "100");
             fluxo(id, u"100"_s, u"ATIVIDADES OPERACIONAIS"_s, "0");
             fluxo(id, u"101"_s, u"Recebimentos de Planos Saúde"_s, "0");
         },
         {u"FLC001"_s, u"FLC002"_s, u"FLC004"_s},
         {}},
        {"sinais das linhas do fluxo de caixa",
         u"202402"_s,
         [](const QString &id) {
             gruposCorretos(id);
             Gravar(id, u"121"_s, "0", "0", "0", "-8");
             fluxo(id, u"100"_s, u"ATIVIDADES OPERACIONAIS (-)"_s, "-8");
             fluxo(id, u"101"_s, u"Recebimentos de Planos Saúde"_s, "0");
             fluxo(id, u"102"_s, u"(-) Pagamento a Fornecedores"_s, "4");
             fluxo(id, u"103"_s, u"(-) Pagamento de Pessoal"_s, "-12");
             fluxo(id, u"400"_s, u"VARIAÇÃO LÍQUIDA DO CAIXA"_s, "-8");
         },
         {u"FLC001"_s, u"FLC002"_s, u"FLC004"_s},
         {{u"FLC004"_s, u"E"_s, u"Valor com sinal invertido"_s,
           u"O código 102 ((-) Pagamento a Fornecedores) deveria \"-\", está divergente."_s + CRLF +
               u"Valor = 4,00"_s}}},
        // clang-format on
    };
}

// Joins the database fixture with the table, so that a case starts from a fixture of its own.
class RegrasMensais : public MensalTest, public ::testing::WithParamInterface<TCaso> {};

TEST_P(RegrasMensais, WritesTheExpectedFindings)
{
    const TCaso &caso = GetParam();
    const QString id = kReg + caso.competencia;
    // The period comes before preparar, which writes accounts and cash flow lines under its id.
    InserirPeriodo(kReg, caso.competencia, caso.modalidade);
    caso.preparar(id);
    SetCompetenciaAtual(id);
    TValidaCompetenciaMensalService().Validar(id);
    // Compares number, order and text of the findings. Codes outside the case's list are left out:
    // most periods here lack account 121, for instance, and their FLC001 is of no interest.
    EXPECT_EQ(achados(id, caso.codigos), caso.esperados);
}

INSTANTIATE_TEST_SUITE_P(Casos,
                         RegrasMensais,
                         ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<TCaso> &info) {
                             // googletest accepts letters, digits and underscores in a test name.
                             // Blanks are the one thing replaced here, so other punctuation in
                             // nome would be rejected when the tests are registered.
                             QString nome = QString::fromUtf8(info.param.nome);
                             nome.replace(u' ', u'_');
                             return nome.toStdString();
                         });

} // namespace valida_mensal_regras_test
