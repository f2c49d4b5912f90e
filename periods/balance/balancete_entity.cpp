/*
 * Reads, repairs and rewrites the trial balance of one operator and quarter. Most statements are
 * built on a shared condition and go through Consulta, which binds the operator and quarter;
 * methods without those arguments take the current ones from QuadroValor. Sums over account lists
 * are split into batches by one helper behind the GetSFConta and GetSFMenosSI methods. The methods
 * that change several rows do so in one transaction, committed at the end. The business class
 * below only turns its arguments into a filter for TClassificacaoContas.
 */
#include "periods/balance/balancete_entity.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_windows.h"
#include "periods/balance/conta_produto_entity.h"
#include "periods/balance/cria_balancete_padrao.h"
#include "periods/classification/classificacao_contas.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"

#include <QList>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The amount columns, in the order the repairs and copies walk them. Only these
// names ever reach the text of a statement.
const QStringList kColunasValor = {u"saldo_anterior"_s, u"debito"_s, u"credito"_s, u"saldo_final"_s};

// The parameter names are the ones Consulta binds. It is a plain chain of "and", so further "and"
// conditions can be appended without parentheses, but an "or" needs its own.
const QString kDaOperadoraETrimestre = u"id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;

// Gives the quarter in the form without the slash that the statements compare with; a blank
// argument means the current quarter.
QString trimestreOuAtual(const QString &trimestre)
{
    return KVString::Trim(trimestre).isEmpty() ? QuadroValor::TrimestreAtual()
                                               : TZQCompetenciaBase::ExcluirBarra(trimestre);
}

// " (:pc0, :pc1, ...)" for count accounts; the values are bound by bindContas.
QString listaDeParametros(qsizetype count)
{
    // A count of 3 gives "(:pc0, :pc1, :pc2)". A count of 0 would give empty parentheses, which
    // SQL rejects; somarPorLotes doesn't call it for an empty batch.
    QStringList nomes;
    for (qsizetype i = 0; i < count; ++i)
        nomes << u":pc%1"_s.arg(i);
    return u"("_s + nomes.join(u", "_s) + u")"_s;
}

void bindContas(TKVQuery &q, const QStringList &contas)
{
    // Numbering restarts at 0 for each batch, so contas must be the same batch whose size was
    // given to listaDeParametros.
    for (qsizetype i = 0; i < contas.size(); ++i)
        q.SetParam(u"pc%1"_s.arg(i), contas[i]);
}

// The sum of expression over the accounts of a list, batch by batch.
TKVCurrency
somarPorLotes(const QString &expressao, const QStringList &contas, const QString &trimestre, const QString &finalidade)
{
    // An empty list runs no statement and gives zero. The accounts should be distinct: a repeat
    // inside one batch counts once, because "in" matches a row only once, but a repeat that falls
    // in another batch is added again.
    TKVCurrency total;
    // Batches keep the number of parameters per statement bounded. A list of twice TamanhoLote
    // plus one account takes three statements, the last with a single parameter, since mid stops
    // at the end of the list.
    for (qsizetype inicio = 0; inicio < contas.size(); inicio += TBalanceteDAL::TamanhoLote) {
        const QStringList lote = contas.mid(inicio, TBalanceteDAL::TamanhoLote);
        TKVQueryPtr q = TBalanceteDAL::Consulta(u"select sum("_s + expressao + u") as total from balancete where "_s +
                                                    kDaOperadoraETrimestre + u" and id_conta in "_s +
                                                    listaDeParametros(lote.size()),
                                                QuadroValor::OperadoraAtual(),
                                                trimestre);
        bindContas(*q, lote);
        q->Open(finalidade);
        // An aggregate without grouping returns one row even when no account matches, so there is
        // no end test; the sum is then null.
        total += QuadroValor::FromField(q->FieldByName(u"total"_s));
    }
    return total;
}

// The braces fill TFiltroClassificacao by position, so the order here must follow that type's
// fields.
TFiltroClassificacao filtroDe(const TMovPESLParametrizacaoModel &model, const QString &segmentacao)
{
    return {model.Cobertura, model.Modalidade, model.Plano, segmentacao};
}

// Tables whose 13-digit structure is repaired: the ones the callers name, checked
// against the schema by the tests.
QString tabelaDaEstrutura(const QString &nomeTabela)
{
    // Returns its own literal instead of the caller's text, so only a fixed name enters the
    // statements. Blanks around the name and letter case don't matter; any other name raises
    // EKVError.
    if (KVString::Trim(nomeTabela).compare(u"balancete"_s, Qt::CaseInsensitive) == 0)
        return u"balancete"_s;
    throw EKVError(
        u"A tabela \"%1\" não guarda um balancete que possa ter a estrutura de contas corrigida."_s.arg(nomeTabela));
}

} // namespace

// The query comes back bound but neither opened nor executed, so the caller can set its remaining
// parameters. The statement must name its operator and quarter parameters :pid_operadora and
// :pid_trimestre.
TKVQueryPtr TBalanceteDAL::Consulta(const QString &sql, const QString &id_operadora, const QString &id_trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"pid_operadora"_s, id_operadora);
    q->SetParam(u"pid_trimestre"_s, id_trimestre);
    return q;
}

void TBalanceteDAL::CorrigirNullNC(const QString &id_operadora, const QString &id_trimestre)
{
    TKVTransaction tx;
    // Each column gets two updates. The first turns null into 0, since Coalesce makes both null
    // and zero match; the second sets to 0 the amounts whose text form contains an exponent "E".
    // The eight updates take effect together at the commit.
    for (const QString &coluna : kColunasValor) {
        const QString set = u"update balancete set "_s + coluna + u" = 0"_s + u" where ("_s + kDaOperadoraETrimestre +
                            u")"_s;
        TBalanceteDAL::Consulta(set + u" and ( Coalesce("_s + coluna + u",0) = 0)"_s, id_operadora, id_trimestre)
            ->ExecSQL(u"zerar os valores vazios do balancete"_s);
        TBalanceteDAL::Consulta(
            set + u" and ( position('E',Cast("_s + coluna + u" as varchar(15))) > 0)"_s, id_operadora, id_trimestre)
            ->ExecSQL(u"zerar os valores com expoente do balancete"_s);
    }
    tx.Commit();
}

bool TBalanceteDAL::RelatorioLandScape()
{
    TKVQueryPtr q = KVData::CreateQuery(u"Select TipoRelBalancete from Opcao where id_operadora = :pID_Operadora"_s
                                        u" and id_trimestre = :pID_Trimestre"_s);
    q->SetParam(u"pID_Operadora"_s, QuadroValor::OperadoraAtual());
    q->SetParam(u"pID_Trimestre"_s, QuadroValor::TrimestreAtual());
    q->Open(u"ler a orientação do relatório do balancete"_s);
    // The end test comes first, so the field isn't read when the quarter has no options row; that
    // case gives false.
    return !q->Eof() && q->FieldByName(u"TipoRelBalancete"_s).toString() == u"P"_s;
}

bool TBalanceteDAL::VerificarContasSemMovimento()
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"select count(id_conta) as QtdContas from Balancete where ("_s + kDaOperadoraETrimestre +
            u")"_s
            u" and (saldo_anterior = 0 and debito = 0 and credito = 0 and saldo_final = 0)"_s,
        QuadroValor::OperadoraAtual(),
        QuadroValor::TrimestreAtual());
    q->Open(u"contar as contas sem movimento"_s);
    // The limit is exclusive: 50 accounts give false and 51 give true. A row with a null amount
    // isn't counted, because null = 0 is not true in SQL; CorrigirNullNC turns such amounts into
    // zeros.
    return q->FieldByName(u"QtdContas"_s).toInt() > 50;
}

// Copies the rows into a table in memory that the caller owns and that no longer depends on the
// query. One amount other than zero is enough to include an account, and a negative one counts as
// well.
std::unique_ptr<TKVMemTable> TBalanceteDAL::GetDatasetComMovimento(const QString &id_operadora,
                                                                   const QString &id_trimestre)
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"select * from balancete where "_s + kDaOperadoraETrimestre +
            u" and"_s
            u" (saldo_anterior <> 0 or debito <> 0 or credito <> 0 or saldo_final <> 0) order by id_conta"_s,
        id_operadora,
        id_trimestre);
    q->Open(u"ler as contas com movimento"_s);
    auto tabela = std::make_unique<TKVMemTable>();
    for (const QString &texto : {u"id_operadora"_s, u"id_trimestre"_s, u"id_conta"_s, u"descricao"_s})
        tabela->AddField(texto, TKVDataType::String, texto == u"descricao"_s ? 255 : 20);
    // Amounts as exact decimal texts.
    for (const QString &coluna : kColunasValor)
        tabela->AddField(coluna, TKVDataType::String, 20);
    // The fields are all declared before the table is opened and filled.
    tabela->Open();
    for (; !q->Eof(); q->Next()) {
        tabela->Append();
        for (const QString &texto : {u"id_operadora"_s, u"id_trimestre"_s, u"id_conta"_s, u"descricao"_s})
            tabela->SetFieldByName(texto, q->FieldByName(texto).toString());
        // Two decimals written as text keep the amount exact, where a floating-point field could
        // alter the cents.
        for (const QString &coluna : kColunasValor)
            tabela->SetFieldByName(coluna, QuadroValor::FromField(q->FieldByName(coluna)).ToDecimalText(2));
        tabela->Post();
    }
    // Appending leaves the cursor on the last row, so it is moved back for callers that read
    // straight on until Eof.
    tabela->First();
    return tabela;
}

// Writes the rows of Dataset into the current operator's current quarter, whatever operator and
// quarter the rows themselves carry. Reading starts at the row where the cursor stands, so the
// caller must place it first. Accounts of the quarter that are absent from Dataset are left alone.
void TBalanceteDAL::AtualizarTabelaFromDataSet(TKVDataSet &Dataset)
{
    const QString operadora = QuadroValor::OperadoraAtual();
    const QString trimestre = QuadroValor::TrimestreAtual();
    TKVTransaction tx;
    // The three queries are created once and only have their account and values bound again for
    // each row.
    TKVQueryPtr existe = TBalanceteDAL::Consulta(u"select id_conta from balancete where "_s + kDaOperadoraETrimestre +
                                                     u" and id_conta = :pid_conta"_s,
                                                 operadora,
                                                 trimestre);
    TKVQueryPtr ins = TBalanceteDAL::Consulta(
        u"insert into balancete(id_operadora, id_trimestre, id_conta, descricao)"_s
        u"values(:pid_operadora, :pid_trimestre, :pid_conta, :pdescricao)"_s,
        operadora,
        trimestre);
    TKVQueryPtr upd = TBalanceteDAL::Consulta(
        u"update balancete set saldo_anterior = :psaldo_anterior, debito = :pdebito, credito = :pcredito, saldo_final = :psaldo_final"_s
        u"       where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and id_conta = :pid_conta"_s,
        operadora,
        trimestre);
    for (; !Dataset.Eof(); Dataset.Next()) {
        const QString conta = Dataset.FieldByName(u"id_conta"_s).toString();
        existe->SetParam(u"pid_conta"_s, conta);
        existe->Open(u"procurar a conta %1 no balancete"_s.arg(conta));
        const bool falta = existe->Eof();
        // Closed before the next use, as the same query is opened again with another account for
        // the following row.
        existe->Close();
        // A missing account is inserted with its description only, and the update below then fills
        // the amounts for new and existing accounts alike. An existing account keeps its
        // description.
        if (falta) {
            ins->SetParam(u"pid_conta"_s, conta);
            ins->SetParam(u"pdescricao"_s, Dataset.FieldByName(u"descricao"_s).toString());
            ins->ExecSQL(u"incluir a conta %1 no balancete"_s.arg(conta));
        }
        for (const QString &coluna : kColunasValor)
            upd->SetParam(u"p"_s + coluna, KVEntityAmount::FromVariant(Dataset.FieldByName(coluna)).ToDecimalText(2));
        upd->SetParam(u"pid_conta"_s, conta);
        upd->ExecSQL(u"gravar os valores da conta %1"_s.arg(conta));
    }
    tx.Commit();
}

TComboCopiarSaldoAnterior TBalanceteDAL::CarregarComboCopiarSaldoAnterior(const QString &trimestre)
{
    // The quarter may come with or without its slash; the calculations use the plain form and the
    // slash is put back only for the items shown.
    const QString alvo = TZQCompetenciaBase::ExcluirBarra(trimestre);
    const QString anterior = TCompetenciaTrimestral::GetAnterior(alvo);
    const QString ultimo = TCompetenciaTrimestral::GetUltimoDoAnoAnterior(alvo);
    TComboCopiarSaldoAnterior combo;
    combo.Itens << TCompetenciaTrimestral::IncluirBarra(anterior);
    TOperadoraDAL operadoras;
    bool marcado = false;
    // The second item is offered only to an exclusively dental operator that is registered in that
    // quarter. It is preselected when the operator has no registration in the previous quarter,
    // whose balances could then not be copied.
    if (operadoras.EExclusivamenteOdontologica()) {
        const QString operadora = QuadroValor::OperadoraAtual();
        if (operadoras.ExisteOperadoraCompetencia(operadora, ultimo)) {
            combo.Itens << TCompetenciaTrimestral::IncluirBarra(ultimo);
            marcado = !operadoras.ExisteOperadoraCompetencia(operadora, anterior);
        }
    }
    // Index 1 is chosen only when the second item was added, so the selection never points past
    // the end of the list.
    combo.Selecionado = marcado ? 1 : 0;
    return combo;
}

// Looks for the exact account in the current operator's current quarter; an account that merely
// starts with conta doesn't count.
bool TBalanceteDAL::ContaExists(const QString &conta)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"Select * from balancete where id_conta = :pID_Conta and ID_operadora = :pID_operadora"_s
        u" and ID_Trimestre = :pID_Trimestre"_s);
    q->SetParam(u"pID_Conta"_s, conta);
    q->SetParam(u"pID_operadora"_s, QuadroValor::OperadoraAtual());
    q->SetParam(u"pID_Trimestre"_s, QuadroValor::TrimestreAtual());
    q->Open(u"procurar a conta no balancete"_s);
    return !q->Eof();
}

TKVCurrency TBalanceteDAL::GetSFConta(const QString &contaID, bool AlterarSetimoDigito)
{
    QStringList contas{contaID};
    if (AlterarSetimoDigito) {
        contas.clear();
        // Replaces position 7 by each digit from 0 to 9: 41110121 becomes 41110101, 41110111 and
        // so on up to 41110191. The ten ids differ, so the account itself is still counted once.
        for (int digito = 0; digito <= 9; ++digito)
            contas << contaID.left(6) + QString::number(digito) + contaID.mid(7);
    }
    return somarPorLotes(u"saldo_final"_s, contas, QuadroValor::TrimestreAtual(), u"somar o saldo final da conta"_s);
}

// Lets callers write the accounts inline; a blank trimestre is resolved by the overload it calls.
TKVCurrency TBalanceteDAL::GetSFConta(std::initializer_list<QString> contas, const QString &trimestre)
{
    return GetSFConta(QStringList(contas), trimestre);
}

TKVCurrency TBalanceteDAL::GetSFConta(const QStringList &contas, const QString &trimestre)
{
    if (contas.isEmpty())
        return TKVCurrency();
    return somarPorLotes(u"saldo_final"_s, contas, trimestreOuAtual(trimestre), u"somar o saldo final das contas"_s);
}

// The difference is taken row by row inside the sum. A row with either balance null gives a null
// difference, which sum leaves out, so it adds nothing to the result.
TKVCurrency TBalanceteDAL::GetSFMenosSI(const QString &contaID)
{
    return somarPorLotes(
        u"saldo_final - saldo_anterior"_s, {contaID}, QuadroValor::TrimestreAtual(), u"ler o movimento da conta"_s);
}

TKVCurrency TBalanceteDAL::GetSFMenosSI(const QStringList &slConta, const QString &competencia, bool salvar)
{
    Q_UNUSED(salvar);
    if (slConta.isEmpty())
        return TKVCurrency();
    // Accounts the quarter doesn't have add nothing, so a list may name accounts that are absent
    // from the balance.
    return somarPorLotes(
        u"saldo_final - saldo_anterior"_s, slConta, trimestreOuAtual(competencia), u"somar o movimento das contas"_s);
}

QString TBalanceteDAL::GetDescricao10_11_12_13_digitos(const QString &conta_id)
{
    return GetDescricao10_11_12_13_digitos(conta_id, QuadroValor::TrimestreAtual());
}

// The length of the account decides which list applies and how many final digits form the key: one
// for 10 and 11 digits, two for 13. Any other length, 12 included, gives an empty text. The
// quarter matters only for the eleventh digit's list.
QString TBalanceteDAL::GetDescricao10_11_12_13_digitos(const QString &conta_id, const QString &trimestre)
{
    QStringList lista;
    QString chave;
    switch (conta_id.size()) {
    case 10:
        TContaProduto::ObterDescricao10Digitos(lista);
        chave = conta_id.right(1);
        break;
    case 11:
        TContaProduto::ObterDescricao11Digitos(trimestre, lista);
        chave = conta_id.right(1);
        break;
    case 13:
        TContaProduto::ObterDescricao12e13Digitos(lista);
        chave = conta_id.right(2);
        break;
    default:
        return QString();
    }
    // For 4111111112304 the key is 04, and an entry "04 - Texto" gives "Texto". In an entry
    // without a dash indexOf returns -1, so the text starts at 0 and the whole entry is used. At
    // most 100 characters are taken, before trimming.
    for (const QString &item : lista) {
        if (item.left(chave.size()) == chave)
            return item.mid(item.indexOf(u'-') + 1, 100).trimmed();
    }
    return QString();
}

// Rebuilds the missing 10- and 11-digit rows above the 13-digit product accounts and fills blank
// descriptions. Existing rows keep their amounts, so a second run finds nothing left to insert.
void TBalanceteDAL::CorrigirEstrutaContas13Digitos(const QString &nomeTabela,
                                                   const QString &id_operadora,
                                                   const QString &id_trimestre)
{
    // The table name is checked before the quarter, so an unknown name raises an error even for a
    // quarter that needs no repair.
    const QString tabela = tabelaDaEstrutura(nomeTabela);
    // The texts compare in time order because the year comes first and both have six digits;
    // 201204 is still repaired and 201301 is not. The quarter must come without its slash.
    if (id_trimestre > u"201204"_s)
        return;
    const QString daOperadora = u" WHERE "_s + kDaOperadoraETrimestre + u" and "_s;
    struct TContaProdutoLida {
        QString conta;
        QString descricao;
    };
    TKVTransaction tx;
    TKVQueryPtr produtos = TBalanceteDAL::Consulta(
        u"select id_conta, descricao from "_s + tabela + daOperadora +
            u"Char_Length(id_conta) = 13 and (left(id_conta,3) = '311' or Left(id_conta,3) = '411'"_s
            u" or Left(id_conta,3) = '412' or Left(id_conta,3) = '413') order by id_conta"_s,
        id_operadora,
        id_trimestre);
    produtos->Open(u"ler as contas de produto do balancete"_s);
    // The accounts are copied out and the query released before any change, so the rows inserted
    // below don't disturb the reading.
    QList<TContaProdutoLida> contas;
    for (; !produtos->Eof(); produtos->Next())
        contas.append(
            {produtos->FieldByName(u"id_conta"_s).toString(), produtos->FieldByName(u"descricao"_s).toString()});
    produtos.reset();

    TKVQueryPtr linha = TBalanceteDAL::Consulta(
        u"select descricao from "_s + tabela + daOperadora + u"id_conta = :pid_conta"_s, id_operadora, id_trimestre);
    // The length test keeps 10- and 11-digit rows out of the sums, so an amount isn't counted once
    // in its 13-digit account and again in a subtotal.
    TKVQueryPtr somas = TBalanceteDAL::Consulta(
        u"select sum(saldo_anterior) as saldo_anterior, sum(credito) as credito, sum(debito) as debito,"_s
        u" sum(saldo_final) as saldo_final from "_s +
            tabela + daOperadora + u"(Char_Length(id_conta) = 13 and id_conta starting with :pid_conta)"_s,
        id_operadora,
        id_trimestre);
    TKVQueryPtr ins = TBalanceteDAL::Consulta(
        u"insert into "_s + tabela + u"( id_operadora, id_trimestre, "_s +
            u" id_conta, descricao, saldo_anterior, credito, debito, saldo_final)"_s +
            u"values(:pid_operadora, :pid_trimestre,"_s +
            u" :pid_conta, :pdescricao, :psaldo_anterior, :pcredito, :pdebito, :psaldo_final)"_s,
        id_operadora,
        id_trimestre);
    TKVQueryPtr descrever = TBalanceteDAL::Consulta(u"update "_s + tabela + u" set descricao = :pdescricao"_s +
                                                        daOperadora + u"id_conta = :pid_conta"_s,
                                                    id_operadora,
                                                    id_trimestre);
    // The stored description of the account, or nothing when the row is missing.
    const auto lerLinha = [&](const QString &conta) -> std::optional<QString> {
        linha->SetParam(u"pid_conta"_s, conta);
        linha->Open(u"procurar a conta %1"_s.arg(conta));
        // The optional tells a missing row from a row with an empty description, because the first
        // needs an insert and the second only an update.
        std::optional<QString> descricao;
        if (!linha->Eof())
            descricao = linha->FieldByName(u"descricao"_s).toString();
        linha->Close();
        return descricao;
    };
    const auto preencherDescricao = [&](const QString &conta, const QString &descricao) {
        descrever->SetParam(u"pid_conta"_s, conta);
        descrever->SetParam(u"pdescricao"_s, descricao);
        descrever->ExecSQL(u"preencher a descrição da conta %1"_s.arg(conta));
    };

    for (const TContaProdutoLida &a : contas) {
        // The intermediate rows are created only under a 9-digit account that exists; without it
        // this part is skipped, while the 13-digit account's own description is still filled
        // below.
        if (lerLinha(a.conta.left(9))) {
            for (const int tamanho : {10, 11}) {
                const QString prefixo = a.conta.left(tamanho);
                const QString descricao = GetDescricao10_11_12_13_digitos(prefixo, id_trimestre);
                const std::optional<QString> existente = lerLinha(prefixo);
                // The first 13-digit account to need a prefix creates its row with the sum of all
                // its siblings. If 4111111112304 holds 100 and 4111111112305 holds 50, the first
                // one inserts 4111111112 and 41111111123 with 150 each; the second finds both rows
                // and adds nothing.
                if (!existente) {
                    somas->SetParam(u"pid_conta"_s, prefixo);
                    somas->Open(u"somar as contas de produto de %1"_s.arg(prefixo));
                    for (const QString &coluna : kColunasValor)
                        ins->SetParam(u"p"_s + coluna,
                                      QuadroValor::FromField(somas->FieldByName(coluna)).ToDecimalText(2));
                    somas->Close();
                    ins->SetParam(u"pid_conta"_s, prefixo);
                    ins->SetParam(u"pdescricao"_s, descricao);
                    ins->ExecSQL(u"incluir a conta %1"_s.arg(prefixo));
                } else if (KVString::Trim(*existente).isEmpty()) {
                    preencherDescricao(prefixo, descricao);
                }
            }
        }
        // Tests the description read at the start, which is still current because the loop above
        // writes only 10- and 11-digit rows.
        if (KVString::Trim(a.descricao).isEmpty())
            preencherDescricao(a.conta, GetDescricao10_11_12_13_digitos(a.conta, id_trimestre));
    }
    tx.Commit();
}

// Recreates the balance of each operator registered in the quarter. The quarter is compared as
// given, so it must have the form in which operadora stores it.
void TBalanceteDAL::Recriar(const QString &trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select id_operadora from operadora where id_trimestre = :pid_trimestre order by id_operadora"_s);
    q->SetParam(u"pid_trimestre"_s, trimestre);
    q->Open(u"ler as operadoras do trimestre"_s);
    QStringList operadoras;
    for (; !q->Eof(); q->Next())
        operadoras << q->FieldByName(u"id_operadora"_s).toString();
    // The list of operators is complete in memory by now, so the query is released before the
    // transaction that does the rewriting.
    q.reset();
    if (operadoras.isEmpty())
        return;

    QStringList avisos;
    {
        // One transaction covers all operators: an exception from any of them leaves before the
        // commit and before any notice is shown.
        TKVTransaction tx;
        for (const QString &operadora : operadoras) {
            // A new object for each operator, so no state passes from one balance to the next.
            TCriaBalancetePadrao criador;
            criador.OperadoraID = operadora;
            criador.Trimestre = trimestre;
            criador.Criar();
            if (!criador.PermiteCopiarSaldoAnterior())
                avisos << criador.ObterMsgCopiarSaldoAnterior();
        }
        tx.Commit();
    }
    // The notices wait until the transaction has ended, because a message box stays open until the
    // user answers and would hold the transaction open meanwhile.
    for (const QString &aviso : avisos)
        KVWindows::MessageBox(aviso, u"Transportar Saldo Anterior"_s);
}

void TBalanceteBLL::GetListaContasMHeOD(QStringList &slContas,
                                        const TMovPESLParametrizacaoModel &model,
                                        const QString &Segmentacao,
                                        const QString &trimestre)
{
    // The final false is the one difference from GetListaContasMHeODComModalidadeCobertura, which
    // passes true; filter and quarter are prepared the same way in both.
    TClassificacaoContas::Listar(slContas, filtroDe(model, Segmentacao), trimestreOuAtual(trimestre), false);
}

void TBalanceteBLL::GetListaContasMHeODComModalidadeCobertura(QStringList &slContas,
                                                              const TMovPESLParametrizacaoModel &model,
                                                              const QString &Segmentacao,
                                                              const QString &trimestre)
{
    TClassificacaoContas::Listar(slContas, filtroDe(model, Segmentacao), trimestreOuAtual(trimestre), true);
}

TArrayOfString TBalanceteBLL::GetArrayContas(const QList<TTipoConta> &TipoConta,
                                             const QList<TTipoContaModalidade> &Modalidade,
                                             const QList<TTipoContaCobertura> &Cobertura,
                                             bool SUS)
{
    // This selection has no quarter argument and works on the current quarter, unlike the two
    // lists above, which accept another one.
    return TClassificacaoContas::Contas(TipoConta, Modalidade, Cobertura, SUS, QuadroValor::TrimestreAtual());
}
