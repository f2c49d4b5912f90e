/*
 * Turns the values of filed financial XML into rows of the quarter's tables, through statements
 * that bind the operadora and the quarter once and the other values row by row. Small converters
 * prepare text, money, dates and day codes for binding; the update, insert and batch helpers build
 * their SQL from lists of columns, and the functions for the single quadros stand on both. Values
 * are matched to columns by position, so the two lists must keep the same order. The trial balance
 * goes through the batch writer, which holds rows back until a batch is full, so Concluir has to
 * follow the last Gravar. Table and column names go into the SQL text itself and must come from
 * the code, not from the file.
 */
#include "xml/saving/xml_financeiro_salvar_lib.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/model/zq_lib.h"
#include "entities/quadros/fluxo_caixa_entity.h"
#include "entities/registration/operadora_entity.h"
#include "periods/balance/balancete_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace XMLFinanceiroSalvarLib {

// Money is bound as decimal text instead of a double, so no binary rounding comes in between the
// currency type and the column.
QVariant Valor(const TKVCurrency &valor) { return valor.ToDecimalText(4); }

// A measure passes through the currency type first, so it reaches the statement in the same text
// form as money.
QVariant Medida(double medida) { return TKVCurrency::FromDouble(medida).ToDecimalText(4); }

// Keeps the order of the arguments: the n-th amount is bound to the n-th column of the statement
// it is meant for.
QVariantList Valores(std::initializer_list<TKVCurrency> valores)
{
    QVariantList lista;
    for (const TKVCurrency &v : valores)
        lista << Valor(v);
    return lista;
}

// An empty list gives a default-constructed amount.
TKVCurrency Soma(std::initializer_list<TKVCurrency> valores)
{
    TKVCurrency soma;
    for (const TKVCurrency &v : valores)
        soma += v;
    return soma;
}

// The text goes through StringValueParser before Parse, so amounts of the file should come through
// here and not straight to Parse.
TKVCurrency Texto(const QString &texto) { return TKVCurrency::Parse(KVString::StringValueParser(texto)); }

// An empty date becomes a null that still carries the date type, so the column is stored as null
// and not as the day an empty TDateTime would convert to.
QVariant Data(TDateTime data)
{
    if (KVDate::Empty(data))
        return QVariant(QMetaType(QMetaType::QDate));
    return KVDate::ToQDate(data);
}

QString SN(bool sim) { return sim ? u"S"_s : u"N"_s; }

// Only the exact texts "true" and "1" count as yes. "TRUE", " true" and an empty text all give
// false, without an error.
bool Verdadeiro(const QString &texto) { return texto == u"true"_s || texto == u"1"_s; }

// Blanks around the number are accepted, but the whole text must be a number: " 12 " gives 12,
// while "", "12,5" and "12a" raise an error that quotes the text as it came and names the field.
int Inteiro(const QString &texto, const QString &campo)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EKVError(u"'%1' não é um número inteiro válido (%2)."_s.arg(texto, campo));
    return valor;
}

// Blank text is a missing value and is stored as a null integer; anything else must pass the
// strict check of Inteiro, so "abc" raises an error and does not turn into null.
QVariant InteiroOuNulo(const QString &texto, const QString &campo)
{
    if (texto.trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::Int));
    return Inteiro(texto, campo);
}

// Gives the band of days stored for a code of the file, or -1 when neither the common codes nor
// the caller's own pairs know it. "030" gives 30, "999" gives 366, and "45" gives -1 unless
// proprias has a pair for 45. Text that is no number raises the error of Inteiro.
int FaixaDias(const QString &codigo, const QString &campo, std::initializer_list<std::pair<int, int>> proprias)
{
    const int numero = Inteiro(codigo, campo);
    switch (numero) {
    case 0:
    case 30:
    case 60:
    case 90:
    case 120:
    case 365:
    case 9999:
        return numero;
    // The one common code that is translated: the tables keep this band under 366. 9999 is another
    // band and stays as it is.
    case 999:
        return 366;
    default:
        break;
    }
    // Reached only by codes the switch does not know, so a pair of the caller cannot override a
    // common code. When two pairs carry the same code, the first one wins.
    for (const auto &[codigoProprio, faixa] : proprias)
        if (codigoProprio == numero)
            return faixa;
    return -1;
}

// Adds the operadoras the register lacks and leaves those already there untouched, names included.
// The rows run one by one, so a repeated entry in the list finds the row its first occurrence
// inserted and adds nothing.
void RegistrarOperadoras(const std::vector<TOperadoraEntity> &operadoras)
{
    // rdb$database is Firebird's one-row system table: the select yields a single row to insert,
    // or none when the not exists test fails. That puts the check and the insert in one statement.
    auto ins = KVData::CreateQuery(
        u"insert into TB_Operadora (id_operadora, cpf_cnpj, nome, nome_fantasia, operadora_ans) "
        "select :id, :cnpj, :nome, :fantasia, :ans from rdb$database where not exists "
        "(select 1 from TB_Operadora where (:ans = 'S' and id_operadora = :chave) or (:ans <> 'S' and cpf_cnpj = :chave))"_s);
    for (const TOperadoraEntity &entidade : operadoras) {
        // An operadora marked "S" is recognised by its id, any other by its cpf_cnpj. This choice
        // must agree with the two branches of the where clause above, which compare the same key.
        const QString chave = entidade.Operadora_ANS == u"S"_s ? entidade.ID_Operadora : entidade.cpf_cnpj;
        ins->SetParam(u"id"_s, entidade.ID_Operadora);
        ins->SetParam(u"cnpj"_s, entidade.cpf_cnpj);
        ins->SetParam(u"nome"_s, entidade.Nome);
        ins->SetParam(u"fantasia"_s, entidade.Nome_Fantasia);
        ins->SetParam(u"ans"_s, entidade.Operadora_ANS);
        ins->SetParam(u"chave"_s, chave);
        ins->ExecSQL(u"registrar a operadora %1"_s.arg(chave));
    }
}

// Numbers the parameters by position: columns {a, b} with key {dias} give "set a = :v0, b = :v1
// where id_operadora = :o and id_trimestre = :t and dias = :k0". Without key columns the update
// reaches every row the operadora has in the quarter. An empty list of columns would leave the set
// clause empty and the statement invalid.
TAtualizaLinhas::TAtualizaLinhas(const QString &tabela,
                                 const QStringList &colunas,
                                 const QStringList &chaves,
                                 const QString &operadora,
                                 const QString &trimestre)
{
    QStringList sets;
    for (int i = 0; i < colunas.size(); ++i)
        sets << u"%1 = :v%2"_s.arg(colunas[i]).arg(i);
    QString onde = u" where id_operadora = :o and id_trimestre = :t"_s;
    for (int i = 0; i < chaves.size(); ++i)
        onde += u" and %1 = :k%2"_s.arg(chaves[i]).arg(i);
    m_query = KVData::CreateQuery(u"update "_s + tabela + u" set "_s + sets.join(u", "_s) + onde);
    m_query->SetParam(u"o"_s, operadora);
    m_query->SetParam(u"t"_s, trimestre);
}

// False means that no row matched the keys; nothing is inserted in that case, and the caller
// decides what to do. Both lists should be complete, because a shorter one binds only its own
// positions.
bool TAtualizaLinhas::Gravar(const QVariantList &valores, const QVariantList &chaves, const QString &acao)
{
    for (int i = 0; i < valores.size(); ++i)
        m_query->SetParam(u"v"_s + QString::number(i), valores[i]);
    for (int i = 0; i < chaves.size(); ++i)
        m_query->SetParam(u"k"_s + QString::number(i), chaves[i]);
    m_query->ExecSQL(acao);
    return m_query->RowsAffected() != 0;
}

TInsereLinhas::TInsereLinhas(const QString &tabela,
                             const QString &colunaId,
                             const QStringList &colunas,
                             const QString &operadora,
                             const QString &trimestre)
    : m_comId(!colunaId.isEmpty())
{
    // The first id is asked for once, here. Gravar counts on from it in memory, so the rows need
    // no further query for their ids.
    if (m_comId)
        m_proximoId = KVData::GetNextId(tabela, colunaId);
    QStringList nomes{u"id_operadora"_s, u"id_trimestre"_s};
    QStringList valores{u":o"_s, u":t"_s};
    // The key goes to the front of both lists; adding it to only one would shift each value to the
    // wrong column.
    if (m_comId) {
        nomes.prepend(colunaId);
        valores.prepend(u":id"_s);
    }
    for (int i = 0; i < colunas.size(); ++i) {
        nomes << colunas[i];
        valores << u":v"_s + QString::number(i);
    }
    m_query = KVData::CreateQuery(u"insert into "_s + tabela + u" ("_s + nomes.join(u", "_s) + u") values ("_s +
                                  valores.join(u", "_s) + u")"_s);
    m_query->SetParam(u"o"_s, operadora);
    m_query->SetParam(u"t"_s, trimestre);
}

void TInsereLinhas::Gravar(const QVariantList &valores, const QString &acao)
{
    // The number is used up before the insert runs, so a row the table refuses leaves a gap and
    // its id is not given to the next row.
    if (m_comId)
        m_query->SetParam(u"id"_s, m_proximoId++);
    for (int i = 0; i < valores.size(); ++i)
        m_query->SetParam(u"v"_s + QString::number(i), valores[i]);
    m_query->ExecSQL(acao);
}

// Besides the batch, a plain one-row insert over the same columns is prepared: gravarPendentes
// falls back on it to find which row of a refused batch is at fault.
TInsereEmLotes::TInsereEmLotes(const QString &tabela,
                               const QStringList &colunas,
                               const QString &operadora,
                               const QString &trimestre,
                               TAoRecusar aoRecusar)
    : m_tabela(tabela), m_colunas(colunas), m_operadora(operadora), m_trimestre(trimestre),
      m_umaAUma(tabela, QString(), colunas, operadora, trimestre), m_aoRecusar(std::move(aoRecusar))
{
    // The names are built once for a full batch, row after row. With 6 columns, row 2 and column 3
    // stand at index 2 * 6 + 3 = 15 as "r2c3". A smaller batch uses the first part of the same
    // list.
    for (size_t r = 0; r < RowsPerStatement; ++r)
        for (int c = 0; c < colunas.size(); ++c)
            m_parametros << u"r%1c%2"_s.arg(r).arg(c);
    m_pendentes.reserve(RowsPerStatement);
}

// Builds one insert fed by a select per row, joined with union all. The parameters :o and :t
// appear in each select but are bound by name a single time, here; the values of the rows are
// bound by gravarPendentes.
TKVQueryPtr TInsereEmLotes::comando(size_t linhas) const
{
    // A bare parameter in a select list has no type Firebird could infer, so each one is cast to
    // the type of the column it is going to.
    const auto tipo = [&](const QString &coluna) -> QString {
        return u" as type of column "_s + m_tabela + u'.' + coluna + u')';
    };
    QString sql = u"insert into "_s + m_tabela + u" (id_operadora, id_trimestre, "_s + m_colunas.join(u", "_s) +
                  u") "_s;
    for (size_t r = 0; r < linhas; ++r) {
        // It has to be union all: a plain union would silently merge two identical rows into one,
        // and the table would not get the chance to refuse the duplicate.
        if (r > 0)
            sql += u" union all "_s;
        sql += u"select cast(:o"_s + tipo(u"id_operadora"_s) + u", cast(:t"_s + tipo(u"id_trimestre"_s);
        for (int c = 0; c < m_colunas.size(); ++c)
            sql += u", cast(:"_s + m_parametros[int(r) * m_colunas.size() + c] + tipo(m_colunas[c]);
        sql += u" from rdb$database"_s;
    }
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"o"_s, m_operadora);
    q->SetParam(u"t"_s, m_trimestre);
    return q;
}

// The row is only queued until the batch is full. An error raised here may therefore belong to an
// earlier row, which is why each row keeps its own action text and file line.
void TInsereEmLotes::Gravar(const QVariantList &valores, const QString &acao, int linha)
{
    m_pendentes.push_back({valores, acao, linha});
    if (m_pendentes.size() == RowsPerStatement)
        gravarPendentes();
}

// Sends the last, partly filled batch. With an empty queue it does nothing, so a file whose rows
// fill the batches exactly runs no extra statement.
void TInsereEmLotes::Concluir()
{
    if (!m_pendentes.empty())
        gravarPendentes();
}

void TInsereEmLotes::gravarPendentes()
{
    std::vector<TPendente> linhas;
    // The queue is emptied before anything runs, so if an error leaves this method the refused
    // rows are not sent again by a later Gravar or Concluir.
    linhas.swap(m_pendentes);
    m_pendentes.reserve(RowsPerStatement);
    const bool cheio = linhas.size() == RowsPerStatement;
    // Two statements are kept: one for full batches, prepared once and reused, and one for a
    // remainder, prepared again only when its number of rows changes. Two and a half batches of
    // rows run m_lote twice and m_resto once.
    TKVQueryPtr &ins = cheio ? m_lote : m_resto;
    if (!ins || (!cheio && m_linhasDoResto != linhas.size())) {
        ins = comando(linhas.size());
        if (!cheio)
            m_linhasDoResto = linhas.size();
    }
    const int colunas = m_colunas.size();
    // value(c) gives an invalid QVariant where a row has fewer values than there are columns, and
    // does not fail on the index. Each parameter is thus bound anew, and nothing of the previous
    // batch stays in a reused statement.
    for (size_t r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < colunas; ++c)
            ins->SetParam(m_parametros[int(r) * colunas + c], linhas[r].valores.value(c));
    try {
        // The whole batch runs under the action text of its first row. That text does not reach
        // the user on a refusal, since the retry below reports each row under its own.
        ins->ExecSQL(linhas.front().acao);
    } catch (const EKVError &) {
        // The statement changed nothing: its rows go one at a time, the first one the
        // table refuses raising its own error.
        for (const TPendente &p : linhas) {
            // Should each row pass on its own, the error of the batch is dropped and the import
            // goes on. Otherwise the loop stops at the first refused row, with the ones before it
            // already inserted.
            try {
                m_umaAUma.Gravar(p.valores, p.acao);
            } catch (const EKVError &) {
                // The callback may throw a clearer error, which then replaces the engine's. If it
                // returns, or none was given, the rethrow below passes on the original one.
                if (m_aoRecusar)
                    m_aoRecusar(p.valores, p.linha);
                throw;
            }
        }
    }
}

// Keeps one prepared query per SQL text; the search comes first so that a known text does not
// create a query just to discard it. The same text returns the same object, so its parameters and
// open result are shared: do not ask for it again while still reading rows from it. The reference
// lasts as long as the cache holds the query.
TKVQuery &TConsultasPreparadas::Obter(const QString &sql)
{
    auto it = m_consultas.find(sql);
    if (it == m_consultas.end())
        it = m_consultas.emplace(sql, KVData::CreateQuery(sql)).first;
    return *it->second;
}

QString NomeOperadoraImportada() { return u"**Operadora importada do XML**"_s; }

// Registers operadoras of which the file gives only the registration number. The "S" mark makes
// RegistrarOperadoras look them up by id, and the fixed name is used just for new rows, so one
// already registered keeps its real name.
void RegistrarOperadorasANS(const QStringList &registros)
{
    std::vector<TOperadoraEntity> operadoras;
    for (const QString &registro : registros) {
        TOperadoraEntity entidade;
        entidade.ID_Operadora = registro;
        entidade.Nome = NomeOperadoraImportada();
        entidade.Operadora_ANS = u"S"_s;
        operadoras.push_back(entidade);
    }
    RegistrarOperadoras(operadoras);
}

void GravarContratoEstipulado(const QString &operadora,
                              const QString &trimestre,
                              const std::vector<TLinhaContratoEstipulado> &contratos)
{
    // Leaves before the insert is built, so an empty list neither asks for an id nor prepares a
    // statement.
    if (contratos.empty())
        return;
    TInsereLinhas ins(u"Contrato_Estipulado"_s,
                      u"Contrato_EstipuladoID"_s,
                      {u"ID_operadora_ans"_s, u"total"_s},
                      operadora,
                      trimestre);
    for (const TLinhaContratoEstipulado &c : contratos)
        ins.Gravar({c.operadora, Valor(c.total)}, u"gravar o contrato estipulado da operadora %1"_s.arg(c.operadora));
}

// Finds the chart of accounts in force for the quarter and loads its descriptions by account.
// Should the chart list an account twice, the row read last wins.
TPlanoTrimestre LerPlanoTrimestre(const QString &trimestre)
{
    TPlanoTrimestre plano;
    plano.id = TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(trimestre);
    auto q = KVData::CreateQuery(
        u"SELECT id_conta, descricao FROM PlanoContaEstrutura where PlanoContaID = :pPlanoContaID"_s);
    q->SetParam(u"pPlanoContaID"_s, plano.id);
    for (q->Open(u"ler o plano de contas do trimestre"_s); !q->Eof(); q->Next())
        plano.descricoes.insert(q->FieldValue(0).toString(), q->FieldValue(1).toString());
    return plano;
}

// Compares as the database does, where blanks at the end do not count: "1111 " equals "1111".
// Blanks at the start do count, so " 1111" is another account.
bool MesmaContaBalancete(QStringView a, QStringView b)
{
    const auto semBrancosNoFim = [](QStringView v) {
        while (!v.isEmpty() && v.back() == u' ')
            v.chop(1);
        return v;
    };
    return semBrancosNoFim(a) == semBrancosNoFim(b);
}

// The refusal callback reads the account from position 0, so id_conta must stay first both in this
// list and in the values Gravar passes. It also holds this, so the object must stay where it was
// built while m_ins can call it.
TGravaBalancete::TGravaBalancete(const QString &operadora,
                                 const QString &trimestre,
                                 TPrimeiraLinhaDaConta primeiraLinha)
    : m_operadora(operadora), m_trimestre(trimestre), m_primeiraLinha(std::move(primeiraLinha)),
      m_ins(u"Balancete"_s,
            {u"id_conta"_s, u"descricao"_s, u"Saldo_anterior"_s, u"Debito"_s, u"Credito"_s, u"Saldo_final"_s},
            operadora,
            trimestre,
            [this](const QVariantList &valores, int linha) { recusada(valores.value(0).toString(), linha); })
{
}

// Tells whether the quarter already holds the account, with the database's own comparison. A count
// yields a row even when nothing matches, so no end-of-data check is needed.
bool TGravaBalancete::gravada(const QString &conta) const
{
    try {
        auto q = KVData::CreateQuery(u"select count(*) from Balancete where id_operadora = :o and "
                                     "id_trimestre = :t and id_conta = :c"_s);
        q->SetParam(u"o"_s, m_operadora);
        q->SetParam(u"t"_s, m_trimestre);
        q->SetParam(u"c"_s, conta);
        q->Open(u"procurar a conta %1 no balancete"_s.arg(conta));
        return q->FieldValue(0).toLongLong() > 0;
    } catch (const EKVError &) {
        // An account the column cannot hold is no key the table has.
        return false;
    }
}

// Works by throwing or returning: a duplicate account throws the message for the user, and a plain
// return lets the batch writer rethrow the engine's error.
void TGravaBalancete::recusada(const QString &conta, int linha) const
{
    // The quarter's trial balance was emptied first: an account it holds already came
    // earlier in the file. Any other refusal keeps the engine's own error.
    if (!gravada(conta))
        return;
    const int primeira = linha > 0 && m_primeiraLinha ? m_primeiraLinha(conta) : 0;
    const QString linhas = primeira > 0 ? u", nas linhas %1 e %2"_s.arg(primeira).arg(linha) : QString();
    throw EKVError(u"A conta %1 está duas vezes no balancete do arquivo%2. Uma conta só pode constar uma vez; "
                   "corrija o arquivo e importe-o novamente."_s.arg(conta, linhas));
}

void TGravaBalancete::Gravar(const TContaBalancete &b)
{
    QString descricao = b.descricao;
    // A long description is cut instead of failing the import. The cuts are counted, and the first
    // one is remembered, for the warning AvisoDescricoesCortadas gives at the end.
    if (descricao.size() > TamanhoDescricaoBalancete) {
        descricao.truncate(TamanhoDescricaoBalancete);
        if (m_cortadas++ == 0)
            m_primeiraCortada = b.linha > 0 ? u"conta %1, linha %2"_s.arg(b.conta).arg(b.linha)
                                            : u"conta %1"_s.arg(b.conta);
    }
    // The order follows the column list given to m_ins in the constructor.
    m_ins.Gravar({b.conta, descricao, Valor(b.anterior), Valor(b.debitos), Valor(b.creditos), Valor(b.final)},
                 u"gravar a conta %1 do balancete"_s.arg(b.conta),
                 b.linha);
}

// The order matters: the last batch must be in the table before the account structure is corrected
// over the quarter's rows. The validated mark is then cleared, as it would speak of the trial
// balance that was there before.
void TGravaBalancete::Concluir()
{
    m_ins.Concluir();
    TBalanceteDAL().CorrigirEstrutaContas13Digitos(u"balancete"_s, m_operadora, m_trimestre);
    TOperadoraDAL().SetBalanceteValidado(false, m_operadora, m_trimestre);
}

// Empty when nothing was cut, so the caller can test it before showing a warning. The limit
// appears twice in each text, and one arg call fills both places. Complete only after the last
// Gravar.
QString TGravaBalancete::AvisoDescricoesCortadas() const
{
    if (m_cortadas == 0)
        return QString();
    if (m_cortadas == 1)
        return u"A descrição de uma conta do balancete tinha mais de %1 caracteres e foi gravada com os %1 "
               "primeiros (%2)."_s.arg(TamanhoDescricaoBalancete)
                   .arg(m_primeiraCortada);
    return u"As descrições de %1 contas do balancete tinham mais de %2 caracteres e foram gravadas com os %2 "
           "primeiros (a primeira: %3)."_s.arg(m_cortadas)
               .arg(TamanhoDescricaoBalancete)
               .arg(m_primeiraCortada);
}

QString GravarBalancete(const QString &operadora, const QString &trimestre, const std::vector<TContaBalancete> &contas)
{
    TGravaBalancete grava(operadora, trimestre, [&](const QString &conta) {
        for (const TContaBalancete &b : contas)
            if (MesmaContaBalancete(b.conta, conta))
                return b.linha;
        return 0;
    });
    for (const TContaBalancete &b : contas)
        grava.Gravar(b);
    grava.Concluir();
    return grava.AvisoDescricoesCortadas();
}

// Only updates: the quarter's lines must have been created beforehand, and a key without a line
// changes nothing.
void GravarFluxoCaixa(const QString &operadora,
                      const QString &trimestre,
                      const std::vector<TLinhaFluxoCaixa> &linhas,
                      bool porCodigo2016)
{
    // With porCodigo2016 the key is a code, translated to the identifier through the '2016' rows
    // of TB_FluxoCaixa; otherwise it is the identifier itself. The subquery stands after an equals
    // sign, so a code may match one such row at most.
    auto upd = KVData::CreateQuery(
        u"UPDATE Fluxo_Caixa SET valor = :v WHERE id_operadora = :o AND id_trimestre = :t AND id_identificador = "_s +
        (porCodigo2016 ? u"(Select ID_Identificador from TB_FluxoCaixa where Codigo = :i and Ano = '2016')"_s
                       : u":i"_s));
    upd->SetParam(u"o"_s, operadora);
    upd->SetParam(u"t"_s, trimestre);
    for (const TLinhaFluxoCaixa &f : linhas) {
        upd->SetParam(u"i"_s, f.chave);
        upd->SetParam(u"v"_s, Valor(f.valor));
        upd->ExecSQL(u"gravar a linha %1 do fluxo de caixa"_s.arg(f.chave));
    }
    // Both steps work on the stored lines, so they come after the loop. The totals are last, so
    // that they are computed from values that already went through the sign step.
    TFluxo_CaixaDAL dal;
    dal.carregarFluxocaixaETrocarSinal(operadora, trimestre);
    dal.RecalcularTotais(operadora, trimestre);
}

namespace {
// A statement over the quarter's rows of a table; the name goes into the statement text,
// so only a name of the caller's fixed list is accepted; uso says what the refusal names.
TKVQueryPtr salvarLibDoTrimestre(const QString &inicio,
                                 const QStringList &permitidas,
                                 const QString &tabela,
                                 const QString &uso,
                                 const QString &operadora,
                                 const QString &trimestre)
{
    // Case is ignored because SQL ignores it in unquoted names. The check comes before the query
    // is created, so a refused name does not reach the SQL text.
    if (!permitidas.contains(tabela, Qt::CaseInsensitive))
        throw EKVError(u"A tabela %1 não pode ser %2 pela importação do XML."_s.arg(tabela, uso));
    auto q = KVData::CreateQuery(inicio + tabela + u" where id_operadora = :o and id_trimestre = :t"_s);
    q->SetParam(u"o"_s, operadora);
    q->SetParam(u"t"_s, trimestre);
    return q;
}
} // namespace

// Removes the rows of one operadora in one quarter only. A table outside permitidas raises an
// error and nothing is deleted.
void ExcluirDoTrimestre(const QStringList &permitidas,
                        const QString &tabela,
                        const QString &operadora,
                        const QString &trimestre)
{
    salvarLibDoTrimestre(u"delete from "_s, permitidas, tabela, u"excluída"_s, operadora, trimestre)
        ->ExecSQL(u"excluir os dados da tabela "_s + tabela);
}

bool TrimestreSemLinhas(const QStringList &permitidas,
                        const QString &tabela,
                        const QString &operadora,
                        const QString &trimestre)
{
    // The same list check guards reading; the word passed here completes the refusal, as in "A
    // tabela X não pode ser consultada pela importação do XML."
    auto q = salvarLibDoTrimestre(
        u"select count(*) from "_s, permitidas, tabela, u"consultada"_s, operadora, trimestre);
    q->Open(u"contar as linhas da tabela "_s + tabela);
    return q->FieldValue(0).toInt() == 0;
}

// Digits 1, 2 and 7 add a suffix: "Consultas" with '2' gives "Consultas - Ato Cooperativo
// Auxiliar". With any other digit, '0' included, the description comes back unchanged.
QString DescricaoAtoCooperativo(const QString &descricao, QChar digito)
{
    if (digito == u'1')
        return descricao + u" - Ato Cooperativo Principal"_s;
    if (digito == u'2')
        return descricao + u" - Ato Cooperativo Auxiliar"_s;
    if (digito == u'7')
        return descricao + u" - Ato Não Cooperado"_s;
    return descricao;
}

// Line '99' must already exist, as the update creates none. With other lines of 100 and -30 and an
// old total of 500, it becomes 70; with no other lines it becomes 0. "is distinct from" also keeps
// lines whose sequence is null, which a plain <> would leave out of the sum.
void TotalizarLucroPrejuizo(const QString &operadora, const QString &trimestre)
{
    // The total line holds the sum of the other lines only, whatever the file gave it.
    auto total = KVData::CreateQuery(
        u"update Lucro_Prejuizo set valor = (select coalesce(sum(valor), 0) from Lucro_Prejuizo where id_operadora = "
        u":o "
        "and id_trimestre = :t and id_sequencia is distinct from '99') where id_operadora = :o and id_trimestre = :t "
        "and id_sequencia = '99'"_s);
    total->SetParam(u"o"_s, operadora);
    total->SetParam(u"t"_s, trimestre);
    total->ExecSQL(u"totalizar o lucro ou prejuízo"_s);
}

// Builds the totals from column names joined as procedure plus suffix. With procedures {A, B},
// origins {X, Y} and totals {X, TT} it sets ATT = AX + AY, BTT = BX + BY, TotalX = AX + BX and
// TotalTT = (AX + AY) + (BX + BY). The three lists must not be empty, or the statement has no
// valid right-hand side. Each term is wrapped in coalesce, since one null column would make the
// whole sum null.
void TotalizarCobertura(const QString &operadora,
                        const QString &trimestre,
                        const QStringList &procedimentos,
                        const QStringList &origensTT,
                        const QStringList &totais)
{
    // One statement: every right-hand side reads the row as it was before the update,
    // so the totals of totals are written out in full.
    const auto col = [](const QString &p, const QString &s) -> QString { return u"coalesce("_s + p + s + u", 0)"_s; };
    const auto tt = [&](const QString &p) -> QString {
        QStringList partes;
        for (const QString &o : origensTT)
            partes << col(p, o);
        return partes.join(u" + "_s);
    };
    QStringList sets;
    for (const QString &p : procedimentos)
        sets << p + u"TT = "_s + tt(p);
    for (const QString &s : totais) {
        QStringList partes;
        for (const QString &p : procedimentos)
            partes << (s == u"TT"_s ? QString(u"("_s + tt(p) + u")"_s) : col(p, s));
        sets << u"Total"_s + s + u" = "_s + partes.join(u" + "_s);
    }
    auto upd = KVData::CreateQuery(u"update Cobert_Assist set "_s + sets.join(u", "_s) +
                                   u" where id_operadora = :o and id_trimestre = :t"_s);
    upd->SetParam(u"o"_s, operadora);
    upd->SetParam(u"t"_s, trimestre);
    upd->ExecSQL(u"totalizar a cobertura assistencial"_s);
}

// Deletes before inserting, so the exercise is left with one row however often it is saved. The
// key is the exercise, not the quarter: saving another quarter of the same exercise replaces the
// quantity.
void GravarQuantidadeBeneficiario(const QString &operadora, const QString &exercicio, int quantidade)
{
    auto del = KVData::CreateQuery(
        u"delete from segregacao_beneficiario where id_operadora = :o and id_exercicio = :e"_s);
    del->SetParam(u"o"_s, operadora);
    del->SetParam(u"e"_s, exercicio);
    del->ExecSQL(u"excluir a quantidade de beneficiários"_s);
    auto ins = KVData::CreateQuery(
        u"insert into segregacao_beneficiario (segregacao_beneficiarioid, id_operadora, id_exercicio, "
        "qtd_Beneficiario) values (:id, :o, :e, :q)"_s);
    ins->SetParam(u"id"_s, TZQLib::GetSYSSequence(u"segregacao_beneficiario"_s));
    ins->SetParam(u"o"_s, operadora);
    ins->SetParam(u"e"_s, exercicio);
    ins->SetParam(u"q"_s, quantidade);
    ins->ExecSQL(u"gravar a quantidade de beneficiários"_s);
}

// Fills bands that already exist in the quarter, one update per row, and reports those it does not
// find. The amounts held as text are converted once, since most serve both their own column and a
// total.
void GravarIdadeSaldoPassivoIN24(const QString &operadora,
                                 const QString &trimestre,
                                 const std::vector<TPassivoIN24> &linhas,
                                 TValoresNaoGravados *naoGravados)
{
    auto passivo = KVData::CreateQuery(
        u"update Idade_Saldo_Passivo_IN24 set evento_liquidar = :eventos, comercializacao_s_operacoes = :comercial, "
        "debito_com_operadora = :deboper, outros_debitos = :outrosdeb, Deposito_Beneficiario = :deposito, "
        "total_plano = :totalplano, prestador_servico = :prestador, outros_debitos_pagar = :outrospagar, "
        "total_nao_plano = :totalnaoplano, titulosEncargos = :titulos, eventosSUS = :sus, "
        "Debito_Aquisicao_Carteira = :carteira where id_operadora = :o and id_trimestre = :t and dias = :dias"_s);
    passivo->SetParam(u"o"_s, operadora);
    passivo->SetParam(u"t"_s, trimestre);
    for (const TPassivoIN24 &p : linhas) {
        const TKVCurrency eventos = Texto(p.eventos), comercial = Texto(p.comercial), deboper = Texto(p.deboper),
                          outrosdeb = Texto(p.outrosdeb), deposito = Texto(p.deposito), prestador = Texto(p.prestador),
                          outrospagar = Texto(p.outrospagar), carteira = Texto(p.carteira);
        passivo->SetParam(u"dias"_s, p.dias);
        passivo->SetParam(u"eventos"_s, Valor(eventos));
        passivo->SetParam(u"comercial"_s, Valor(comercial));
        passivo->SetParam(u"deboper"_s, Valor(deboper));
        passivo->SetParam(u"outrosdeb"_s, Valor(outrosdeb));
        passivo->SetParam(u"deposito"_s, Valor(deposito));
        // Both totals are computed here, not taken from the file. Amounts of 100, 20, 5, 0 and 10
        // give a total_plano of 135, and 40 and 2 give a total_nao_plano of 42. Titulos, sus and
        // carteira enter neither.
        passivo->SetParam(u"totalplano"_s, Valor(eventos + comercial + deboper + outrosdeb + deposito));
        passivo->SetParam(u"prestador"_s, Valor(prestador));
        passivo->SetParam(u"outrospagar"_s, Valor(outrospagar));
        passivo->SetParam(u"totalnaoplano"_s, Valor(prestador + outrospagar));
        passivo->SetParam(u"titulos"_s, Valor(p.titulos));
        passivo->SetParam(u"sus"_s, Valor(p.sus));
        passivo->SetParam(u"carteira"_s, Valor(carteira));
        passivo->ExecSQL(u"gravar a idade de saldo dos débitos"_s);
        // No affected row means the quarter lacks the band, as for the -1 FaixaDias gives an
        // unknown code. The message quotes the code of the file, not the translated days. With a
        // null list the row is skipped without notice.
        if (naoGravados && passivo->RowsAffected() == 0)
            naoGravados->push_back({u"idadeSaldo, passivo, vencimento %1"_s.arg(p.vencimento),
                                    u"O trimestre não tem a faixa de vencimento \"%1\" na idade de saldos dos débitos; "
                                    u"os valores não foram importados."_s.arg(p.vencimento)});
    }
}

void GravarTributoContas(const QString &operadora, const QString &trimestre, const std::vector<TTributoConta> &contas)
{
    auto conta = KVData::CreateQuery(u"insert into tributo_conta (id_operadora, id_trimestre, id_conta, dtCompetencia, "
                                     "ValorInicialTrim, ValorpagoTrim, ValorAtualMone, ValorSaldoFinalTrim) values "
                                     "(:o, :t, :c, :d, :vi, :vp, :va, :vf)"_s);
    conta->SetParam(u"o"_s, operadora);
    conta->SetParam(u"t"_s, trimestre);
    for (const TTributoConta &c : contas) {
        TDateTime data = 0;
        // A text of the wrong length and one the conversion refuses end in the same message; the
        // empty error only serves to reach the handler. "2016-3-1" has 8 characters and is refused
        // before any conversion.
        try {
            if (c.dataCompetencia.size() != 10)
                throw EKVError(QString());
            data = KVDate::XMLDateToDate(c.dataCompetencia);
        } catch (const EKVError &) {
            throw EKVError(u"Data enviada não está no formato XML(yyyy-mm-dd) "_s + c.dataCompetencia);
        }
        conta->SetParam(u"c"_s, c.conta);
        conta->SetParam(u"d"_s, KVDate::ToQDate(data));
        conta->SetParam(u"vi"_s, Valor(c.inicial));
        conta->SetParam(u"vp"_s, Valor(c.pago));
        conta->SetParam(u"va"_s, Valor(c.atualizacao));
        conta->SetParam(u"vf"_s, Valor(c.saldoFinal));
        conta->ExecSQL(u"gravar a conta de tributo %1"_s.arg(c.conta));
    }
}

void GravarContaCorrenteCooperado(const QString &operadora,
                                  const QString &trimestre,
                                  const QString &conta,
                                  const std::vector<TLancamentoCooperado> &lancamentos)
{
    auto saldo = KVData::CreateQuery(
        u"insert into tributo_saldo (id_operadora, id_trimestre, id_conta, sequencia, tipoImposto, nomeImposto, "
        "dataCompetencia, dataAdesaoRefis, qtdeParcelas, ValorTotalFinanciado, valorTotalPago, ValorSaldoTrim, "
        "qtdeParcelasDevidas, valorPagoTrim, qtdeParcelasPagas, ValorAtualMone, ValorSaldoFinalTrim) values "
        "(:o, :t, :c, :seq, :tipo, :nome, :dc, :dr, :qp, :vtf, :vtp, :vst, :qpd, :vpt, :qpp, :vam, :vsf)"_s);
    saldo->SetParam(u"o"_s, operadora);
    saldo->SetParam(u"t"_s, trimestre);
    saldo->SetParam(u"c"_s, conta);
    // The sequence starts at 1 on each call, so all the entries of an account must come in a
    // single call; a second one for the same quarter would number from 1 again.
    int sequencia = 0;
    for (const TLancamentoCooperado &l : lancamentos) {
        saldo->SetParam(u"seq"_s, ++sequencia);
        saldo->SetParam(u"tipo"_s, l.tipoImposto);
        saldo->SetParam(u"nome"_s, l.nomeImposto);
        // The two dates are optional here: an empty one is stored as null, unlike the date of
        // GravarTributoContas, which must be present and valid.
        saldo->SetParam(u"dc"_s, Data(l.competencia));
        saldo->SetParam(u"dr"_s, Data(l.adesao));
        saldo->SetParam(u"qp"_s, l.qtdeParcelas);
        saldo->SetParam(u"vtf"_s, Valor(l.valorTotalFinanciado));
        saldo->SetParam(u"vtp"_s, Valor(l.valorTotalPago));
        saldo->SetParam(u"vst"_s, Valor(l.valorSaldoTrim));
        saldo->SetParam(u"qpd"_s, l.qtdeParcelasDevidas);
        saldo->SetParam(u"vpt"_s, Valor(l.valorPagoTrim));
        saldo->SetParam(u"qpp"_s, l.qtdeParcelasPagas);
        saldo->SetParam(u"vam"_s, Valor(l.valorAtualMone));
        saldo->SetParam(u"vsf"_s, Valor(l.valorSaldoFinalTrim));
        saldo->ExecSQL(u"gravar o lançamento de conta corrente do cooperado"_s);
    }
}

// Merges lines with the same type, operadora and due date, so the list keeps one line per
// combination in order of first appearance. Balances of 100 and 50 become a single line of 150,
// which keeps the coverage and id of the first; those two fields take no part in the comparison.
void SomarIntercambioEventual(std::vector<TLinhaIntercambioEventual> &linhas, const TLinhaIntercambioEventual &linha)
{
    auto igual = std::find_if(linhas.begin(), linhas.end(), [&](const TLinhaIntercambioEventual &l) {
        return l.tipo == linha.tipo && l.operadora == linha.operadora && KVDate::Equals(l.vencimento, linha.vencimento);
    });
    if (igual != linhas.end())
        igual->saldo += linha.saldo;
    else
        linhas.push_back(linha);
}

void GravarIntercambioEventual(const QString &operadora,
                               const QString &trimestre,
                               const std::vector<TLinhaIntercambioEventual> &linhas)
{
    // The empty key name turns off the numbering of TInsereLinhas: the ID column is an ordinary
    // value here, taken from the line itself.
    TInsereLinhas ins(
        u"Intercambio_eventual"_s,
        QString(),
        {u"Tipo"_s, u"registroOperadora"_s, u"DataVencimento"_s, u"saldoIntercambio"_s, u"TipoCobertura"_s, u"ID"_s},
        operadora,
        trimestre);
    for (const TLinhaIntercambioEventual &l : linhas)
        ins.Gravar({l.tipo, l.operadora, Data(l.vencimento), Valor(l.saldo), l.cobertura, l.id},
                   u"gravar o intercâmbio eventual da operadora %1"_s.arg(l.operadora));
}

} // namespace XMLFinanceiroSalvarLib
