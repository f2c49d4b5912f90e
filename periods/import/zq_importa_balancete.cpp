/*
 * Imports a trial balance from a text file, a workbook or an XML in five passes that share the
 * work table BalanceteTMP and its copy in memory, m_linhas. Pass 1 reads the file into both,
 * passes 2 to 4 check the rows and mark findings on them, and pass 5 replaces the stored trial
 * balance with what is left. The passes are meant to run in order on one object: pass 3 begins by
 * dropping the rows marked before it, so later checks and totals see only the rest. Observers hear
 * the progress through SubjectInfo and can cancel there, which makes a pass return false. Most
 * checks lean on the chart of accounts that the constructor loads for the period.
 */
#include "periods/import/zq_importa_balancete.h"

#include "entities/accounting/balancete_tmp_entity.h"
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"
#include "periods/import/importa_balancete_fonte.h"
#include "periods/import/importa_balancete_layout.h"
#include "periods/import/importa_balancete_valor.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The field count of a line comes from the layout the help window shows (the same
// in both editions).
const int CamposLinhaBalancete = ImportaBalanceteLayout::Layout().QuantidadeCampos();
// The same limit as the varchar(20) cast for Conta in the work table's insert; pass 1 turns a
// longer account into a note row before it can reach that statement.
constexpr int MaxDigitosConta = 20;
// Counted in characters after DescricaoLida has cleaned the text, so the semicolons and outer
// spaces it removes do not use up the limit.
constexpr int TamanhoDescricao = 100;
// The work table's insert casts the original line to varchar(255), so the text is cut to this
// before it is queued.
constexpr int TamanhoConteudoOriginal = 255;

QString nl(int n = 1) { return KVEnvironment::NewLine(n); }

// A null field gives a default TKVCurrency, the value the sign checks further down compare against
// as zero.
TKVCurrency valorCampo(const QVariant &v)
{
    TKVCurrency c;
    if (!v.isNull())
        TKVCurrency::TryParseDecimal(v.toString(), c);
    return c;
}

// Amounts as "###,###,###,##0.00".
QString formatado(const TKVCurrency &v) { return v.RoundTo(2).ToString(2, true); }

// Equal when both show the same in that format (half a cent of tolerance).
bool iguais(const TKVCurrency &a, const TKVCurrency &b) { return a.RoundTo(2) == b.RoundTo(2); }

// Positions count from 0, so position 6 is the seventh digit: comDigito("31111121", 6, '0') gives
// "31111101". An account too short to have the position comes back unchanged. The checks use this
// to find the chart's account behind a variant that differs in one digit.
QString comDigito(const QString &conta, int posicao, QChar digito)
{
    QString c = conta;
    if (posicao < c.size())
        c[posicao] = digito;
    return c;
}

// Past the end of the account this gives a null QChar, which differs from any digit. A test such
// as "d7 != '0'" is therefore true for a short account, and the callers check the length first
// where that matters.
QChar digito(const QString &conta, int posicao) { return posicao < conta.size() ? conta.at(posicao) : QChar(); }

// Pass 1's rows into the work table, a batch of them per statement: the engine's cost of
// a statement, not of a row, is what an import of many thousand lines mostly pays.
class TGravadorBalanceteTMP {
public:
    TGravadorBalanceteTMP(const QString &operadoraID, const QString &competencia)
        : m_operadoraID(operadoraID), m_competencia(competencia)
    {
    }

    // Queues one row and sends a statement when the batch is full. The rows of an unfinished batch
    // stay in memory, and nothing writes them on destruction, so the caller must end with Gravar
    // before it commits.
    void Adicionar(qint64 id,
                   const QString &conta,
                   const QString &descricao,
                   const TKVCurrency *valores,
                   int linha,
                   const QString &tipo,
                   const QString &original,
                   const QString &erro)
    {
        // Filled by position, so the order of the members of TLinha matters here; the empty braces
        // stand for the four amounts set just below.
        TLinha l{id, conta, descricao, {}, linha, tipo, original, erro};
        for (int i = 0; i < 4; ++i)
            l.valores[i] = valores ? valores[i].ToDecimalText(2) : u"0"_s;
        m_pendentes.push_back(std::move(l));
        // Sending at exactly PorComando rows keeps the queue from ever growing past the array of
        // parameter names that Gravar indexes by row.
        if (m_pendentes.size() == PorComando)
            Gravar();
    }

    // Writes the rows still waiting.
    void Gravar()
    {
        if (m_pendentes.empty())
            return;
        // Two statements are kept: one for full batches, reused for the whole import, and one for
        // a shorter rest. With 25 rows, m_lote runs twice with ten rows each and the closing call
        // builds m_resto for five.
        const bool cheio = m_pendentes.size() == PorComando;
        TKVQueryPtr &ins = cheio ? m_lote : m_resto;
        // The rest statement fits one row count only, so it is built again when that count
        // changes; the full one is built once.
        if (!ins || (!cheio && m_linhasDoResto != m_pendentes.size())) {
            ins = KVData::CreateQuery(comando(m_pendentes.size()));
            // Operator and period are the same for the whole import and have one parameter each,
            // however many rows the statement holds. They are set only when the statement is
            // created and count on keeping their values between runs.
            ins->SetParam(u"pOperadoraID"_s, m_operadoraID);
            ins->SetParam(u"pCompetencia"_s, m_competencia);
            if (!cheio)
                m_linhasDoResto = m_pendentes.size();
        }
        // The statement is reused, so each run has to set every parameter of each row again; one
        // left out would carry the value of the batch before.
        for (size_t r = 0; r < m_pendentes.size(); ++r) {
            const TLinha &l = m_pendentes[r];
            const TNomesDaLinha &n = NomesDasLinhas()[r];
            ins->SetParam(n.id, l.id);
            ins->SetParam(n.conta, l.conta);
            ins->SetParam(n.descricao, l.descricao);
            for (int i = 0; i < 4; ++i)
                ins->SetParam(n.valores[i], l.valores[i]);
            ins->SetParam(n.linha, l.linha);
            ins->SetParam(n.tipo, l.tipo);
            ins->SetParam(n.original, l.original);
            // A row with no message gets an invalid QVariant instead of an empty string.
            ins->SetParam(n.erro, l.erro.isEmpty() ? QVariant() : QVariant(l.erro));
        }
        // Rows are queued in file order, so the first and last of the batch bound the lines named
        // in the error text. They can be equal in a batch of several rows, since an account row
        // and its note carry the same line number.
        const int primeira = m_pendentes.front().linha, ultima = m_pendentes.back().linha;
        ins->ExecSQL(primeira == ultima
                         ? u"gravar a linha %1 do balancete importado"_s.arg(primeira)
                         : u"gravar as linhas %1 a %2 do balancete importado"_s.arg(primeira).arg(ultima));
        // Reached only when the statement succeeded; after an exception the rows are still queued.
        m_pendentes.clear();
    }

private:
    // Ten rows per statement: the engine's time per row grows with the rows of one statement
    // (1 to 80 measured), and below ten the statements themselves cost more.
    static constexpr size_t PorComando = 10;
    // Same order as the valores array that pass 1 fills: opening balance, debit, credit, final
    // balance. A change in one must be made in the other, or amounts land in the wrong columns.
    static constexpr const char *NomesValores[] = {"pSaldoInicial", "pDebito", "pCredito", "pSaldoFinal"};

    // The parameter names of each row of a statement, made once instead of for every value.
    struct TNomesDaLinha {
        QString id, conta, descricao, valores[4], linha, tipo, original, erro;
    };
    static const std::array<TNomesDaLinha, PorComando> &NomesDasLinhas()
    {
        // A static local, so the lambda runs on the first call only and later batches read the
        // finished table.
        static const std::array<TNomesDaLinha, PorComando> nomes = [] {
            std::array<TNomesDaLinha, PorComando> t;
            for (size_t r = 0; r < PorComando; ++r) {
                const QString n = QString::number(r);
                TNomesDaLinha &l = t[r];
                l.id = u"pID"_s + n;
                l.conta = u"pConta"_s + n;
                l.descricao = u"pDescricao"_s + n;
                for (int i = 0; i < 4; ++i)
                    l.valores[i] = QString::fromLatin1(NomesValores[i]) + n;
                l.linha = u"pLinha"_s + n;
                l.tipo = u"pTipoAlerta"_s + n;
                l.original = u"pConteudoOriginal"_s + n;
                l.erro = u"pDescricaoErro"_s + n;
            }
            return t;
        }();
        return nomes;
    }

    // Adicionar initialises this by position. A new member in the middle shifts the values after
    // it, so that line must change with it.
    struct TLinha {
        qint64 id = 0;
        QString conta, descricao;
        QString valores[4];
        int linha = 0;
        QString tipo, original, erro;
    };

    // One insert of n rows, each a select of its values typed as the columns are.
    static QString comando(size_t n)
    {
        // Builds "insert ... select ... union all select ...", where each select reads the one-row
        // table rdb$database. For n = 2 the text has :pID0 and :pID1 but a single :pOperadoraID
        // and :pCompetencia. The casts are needed because a bare parameter in a select list has no
        // type of its own. The column list names Descricao before Conta, and the casts follow that
        // order.
        QString sql =
            u"insert into BalanceteTMP (BalanceteTMPID, OperadoraID, Competencia, Descricao, Conta, "
            "SaldoInicial, Debito, Credito, SaldoFinal, Linha, TipoAlerta, ConteudoOriginal, DescricaoErro) "_s;
        for (size_t r = 0; r < n; ++r) {
            const QString i = QString::number(r);
            if (r > 0)
                sql += u" union all "_s;
            sql += u"select cast(:pID"_s + i +
                   u" as integer), cast(:pOperadoraID as varchar(6)), "
                   "cast(:pCompetencia as varchar(6)), cast(:pDescricao"_s +
                   i + u" as varchar(255)), cast(:pConta"_s + i + u" as varchar(20)), cast(:pSaldoInicial"_s + i +
                   u" as decimal(15,2)), cast(:pDebito"_s + i + u" as decimal(15,2)), cast(:pCredito"_s + i +
                   u" as decimal(15,2)), cast(:pSaldoFinal"_s + i + u" as decimal(15,2)), cast(:pLinha"_s + i +
                   u" as integer), cast(:pTipoAlerta"_s + i + u" as varchar(1)), cast(:pConteudoOriginal"_s + i +
                   u" as varchar(255)), cast(:pDescricaoErro"_s + i + u" as blob sub_type text) from rdb$database"_s;
        }
        return sql;
    }

    // Bound as parameters when a statement is created, not kept with each queued row.
    QString m_operadoraID, m_competencia;
    std::vector<TLinha> m_pendentes;
    TKVQueryPtr m_lote, m_resto;
    // The row count m_resto was built for; it tells Gravar whether that statement can be used
    // again.
    size_t m_linhasDoResto = 0;
};

} // namespace

TZQImportaBalancete::TZQImportaBalancete(const QString &Competencia,
                                         const QString &OperadoraID,
                                         const TOpcoesImportaBalancete &opcoes)
    : m_opcoes(opcoes), m_competencia(Competencia), m_operadoraID(OperadoraID),
      m_normativa(NormativaDoPeriodo(Competencia))
{
    // Periods are six digits with the year first, so comparing them as text orders them by time.
    // These prefixes are the ones the cooperative message lists for periods before 201601.
    m_prefixosProduto = m_competencia < u"201601"_s ? QStringList{u"311"_s, u"313"_s, u"314"_s, u"411"_s, u"415"_s}
                                                    : QStringList{u"311"_s, u"411"_s, u"414"_s};
    // Needs m_competencia, which the initialiser list has already set, to find the chart of the
    // period.
    carregarPlano();
}

TNormativaBalancete TZQImportaBalancete::NormativaDoPeriodo(const QString &p)
{
    using N = TNormativaBalancete;
    // The comparisons below are on text and order correctly only between strings of six digits, so
    // anything else is turned away first.
    if (p.size() != 6 || !KVString::IsNumeric(p))
        return N::nbIndefinido;
    // The ranges are closed at both ends up to RN290 and leave gaps: 201104 gives IN46, while
    // 201105 matches nothing and falls through to nbIndefinido. From 201301 on there are no gaps,
    // with RN322 up to the last period before 201601 and RN390 after it. Passes 2 and 3 treat
    // nbIndefinido like the norms older than RN322.
    if (p <= u"200804"_s)
        return N::IN09;
    if (p >= u"200901"_s && p <= u"200904"_s)
        return N::IN24;
    if (p >= u"201001"_s && p <= u"201004"_s)
        return N::IN36;
    if (p >= u"201101"_s && p <= u"201104"_s)
        return N::IN46;
    if (p >= u"201201"_s && p <= u"201204"_s)
        return N::RN290;
    if (p >= u"201301"_s && p < u"201601"_s)
        return N::RN322;
    if (p >= u"201601"_s)
        return N::RN390;
    return N::nbIndefinido;
}

QString TZQImportaBalancete::TextoAlertaLivreUtilizacao()
{
    return u"Foram encontradas contas de Livre Utilização que não impedem a continuação normal"_s + nl() +
           u"do processo de importação."_s + nl(2) +
           u"Estas contas serão eliminadas automaticamente, apenas pressione"_s + nl() +
           u"o botão CONTINUAR na próxima tela."_s;
}

QString TZQImportaBalancete::TextoAlertaLinhasDoArquivo()
{
    return u"Foram encontradas linhas do arquivo que não puderam ser lidas como estão; a mensagem de cada uma"_s +
           nl() + u"está na próxima tela."_s + nl(2) +
           u"Pressione CONTINUAR para importar as demais linhas; as linhas que não puderam ser lidas"_s + nl() +
           u"ficam de fora da importação."_s;
}

// Expects the line numbers in ascending order without repeats, as pass 1 collects them. For 3, 30,
// 31 and 32 the text names "3 e 30 a 32".
QString TZQImportaBalancete::TextoAvisoLinhasVazias(const QList<int> &linhas)
{
    if (linhas.isEmpty())
        return QString();
    // Runs of consecutive lines as "30 a 35"; a long list ends with how many more there are.
    constexpr int maximo = 20;
    QStringList partes;
    // Counts lines, not parts: the run "30 a 35" is one part but six lines. The "e mais" figure is
    // worked out from this.
    int mostradas = 0;
    for (qsizetype i = 0; i < linhas.size() && partes.size() < maximo; ++i) {
        qsizetype fim = i;
        while (fim + 1 < linhas.size() && linhas.at(fim + 1) == linhas.at(fim) + 1)
            ++fim;
        partes << (fim == i ? QString::number(linhas.at(i))
                            : QString::number(linhas.at(i)) + u" a "_s + QString::number(linhas.at(fim)));
        mostradas += static_cast<int>(fim - i + 1);
        // Jumps to the end of the run, and the loop's own increment then moves on to the first
        // line after it.
        i = fim;
    }
    if (linhas.size() == 1)
        return u"A linha "_s + partes.first() + u" do arquivo está vazia e ficou de fora da importação."_s;
    // More than zero only when the limit on parts stopped the loop. With 25 separate empty lines,
    // twenty are named and the text ends with "e mais 5".
    const qsizetype outras = linhas.size() - mostradas;
    QString lista;
    if (outras > 0)
        lista = partes.join(u", "_s) + u" e mais "_s + QString::number(outras);
    else if (partes.size() == 1)
        lista = partes.first();
    else
        lista = partes.mid(0, partes.size() - 1).join(u", "_s) + u" e "_s + partes.last();
    return u"As linhas "_s + lista + u" do arquivo estão vazias e ficaram de fora da importação."_s;
}

namespace {

// A row that pass 1 wrote for a line of the file it could not take as it stands
// (wrong field count, empty account, a value read as 0); it already carries its
// message, and it holds no account for the chart checks.
bool LinhaDoArquivoBalancete(const QString &conta) { return conta.startsWith(u"Linha: "_s); }

} // namespace

// Names the lines whose rows carry a finding in the work table at the moment of the call. Pass 3
// starts by deleting the marked rows, so the answer about the findings of passes 1 and 2 has to be
// taken before it runs.
QStringList TZQImportaBalancete::LinhasDeixadasDeFora() const
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select Linha, Conta, TipoAlerta from BalanceteTMP where OperadoraID = :pOperadoraID "
        "and Competencia = :pCompetencia order by Linha, BalanceteTMPID"_s);
    q->SetParam(u"pOperadoraID"_s, m_operadoraID);
    q->SetParam(u"pCompetencia"_s, m_competencia);
    q->Open(u"ler as linhas deixadas de fora da importação"_s);
    // A line whose account row stays is imported, even when a note row of the
    // same line goes (a value read as 0).
    QSet<int> ficam;
    std::vector<std::pair<int, QString>> saem;
    for (; !q->Eof(); q->Next()) {
        const int linha = q->FieldValue(0).toInt();
        const QString conta = q->FieldValue(1).toString().trimmed();
        if (q->FieldValue(2).toString().trimmed().isEmpty())
            ficam.insert(linha);
        else
            saem.emplace_back(linha, conta);
    }
    QStringList out;
    for (const auto &[linha, conta] : saem) {
        if (linha > 0 && ficam.contains(linha))
            continue;
        if (LinhaDoArquivoBalancete(conta))
            out << u"Linha "_s + QString::number(linha);
        else if (linha > 0)
            out << u"Linha "_s + QString::number(linha) + u", conta "_s + conta;
        else
            out << u"Conta "_s + conta;
    }
    out.removeDuplicates();
    return out;
}

// Fills two views of the same chart: m_plano, for looking up an account's description and sign,
// and m_contasPorTamanho, sorted lists by length that sugestoes searches by prefix.
void TZQImportaBalancete::carregarPlano()
{
    m_planoContaID = TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(m_competencia);
    // Runs before the select so that a chart installed by this call is read below. Its return text
    // is kept to explain an empty chart.
    const QString naoInstalado = TPlanoContaEstruturaDAL().InstalarSeVazio(m_planoContaID);
    TKVQueryPtr q = KVData::CreateQuery(
        u"select ID_Conta, Descricao, Sinal from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID"_s);
    q->SetParam(u"pPlanoContaID"_s, m_planoContaID);
    q->Open(u"ler o plano de contas do período"_s);
    for (; !q->Eof(); q->Next()) {
        const QString conta = q->FieldValue(0).toString().trimmed();
        // The first row of an account wins. Skipping the repeats also keeps an account from
        // appearing twice in a list of suggestions.
        if (conta.isEmpty() || m_plano.contains(conta))
            continue;
        m_plano.insert(conta, {q->FieldValue(1).toString(), q->FieldValue(2).toString().trimmed()});
        m_contasPorTamanho[conta.size()].append(conta);
    }
    // sugestoes runs a binary search on these lists, which gives wrong answers on unsorted data.
    for (QStringList &contas : m_contasPorTamanho)
        contas.sort();
    // True only when the period has a chart ID but no account was read for it. With an empty ID
    // the flag is false and no notice is prepared.
    m_semPlano = !m_planoContaID.isEmpty() && m_plano.isEmpty();
    if (m_semPlano) {
        m_planoAusente = naoInstalado.isEmpty() ? u"O plano de contas não tem contas."_s : naoInstalado;
        m_avisoPlano = u"As contas do balancete não puderam ser conferidas com o Plano de Contas Padrão da ANS; as "
                       "demais conferências foram feitas. "_s +
                       m_planoAusente;
    }
}

// An empty result can mean an account outside the chart or one stored without a description;
// callers that must tell them apart ask noPlano first.
QString TZQImportaBalancete::descricaoPadrao(const QString &conta) const
{
    const auto it = m_plano.constFind(conta);
    return it == m_plano.constEnd() ? QString() : it->Descricao;
}

// ---------------------------------------------------------------- protocol

void TZQImportaBalancete::notificar(int tag)
{
    SubjectInfo().Tag = tag;
    NotifyObservers();
}

bool TZQImportaBalancete::cancelado() { return SubjectInfo().UserCanceled; }

// Reports on multiples of cada and returns true in between, so a cancel is noticed only at a
// report. With cada = 200 the observers hear indexes 0, 200, 400 and so on; with 1 they hear each
// step.
bool TZQImportaBalancete::progresso(size_t indice, size_t cada)
{
    if (indice % cada != 0)
        return true;
    SubjectInfo().Position = static_cast<int>(indice);
    NotifyObservers();
    return !cancelado();
}

// Clears what the previous pass left, the cancel flag included, before the start notice goes out.
// An observer that cancels on that notice is therefore heard, while m_hasError is left as it was.
void TZQImportaBalancete::iniciarPasso(int passo)
{
    m_alertList.Clear();
    m_erros = 0;
    SubjectInfo().UserCanceled = false;
    SubjectInfo().Max = 0;
    SubjectInfo().Position = 0;
    notificar(TagInicio(passo));
}

// The end notice goes out first, with the alert list still lacking this text. The text is added
// next and the error notice comes last, so an observer of that tag finds the message already in
// the list.
void TZQImportaBalancete::terminarPasso(int passo, const QString &textoAlerta, bool comTagErro)
{
    notificar(TagFim(passo));
    if (m_erros > 0) {
        m_alertList.AddError(textoAlerta);
        m_hasError = true;
        if (comTagErro)
            notificar(TagErro(passo));
    }
}

// Messages pile up on the row, one per finding, while the type is that of the latest call. m_erros
// therefore counts findings, not rows. Alterada is what makes gravarMarcas save the row.
void TZQImportaBalancete::marcar(TLinhaTMP &linha, const QString &tipo, const QString &mensagem)
{
    linha.TipoAlerta = tipo;
    linha.DescricaoErro += mensagem + nl();
    linha.Alterada = true;
    ++m_erros;
    m_hasError = true;
}

// Returns the cached rows themselves, so marks a pass makes through the reference are seen by the
// next pass without reading the table again. The table is read only while m_linhasLidas is false.
std::vector<TZQImportaBalancete::TLinhaTMP> &TZQImportaBalancete::linhasTMP()
{
    if (!m_linhasLidas) {
        m_linhas = lerLinhas();
        m_linhasLidas = true;
    }
    return m_linhas;
}

// Gives rows taken from the file the same keys of order as the select in lerLinhas. The sort is
// stable, so rows of one account keep their order of arrival, which is the order of their IDs.
void TZQImportaBalancete::ordenar(std::vector<TLinhaTMP> &linhas)
{
    std::stable_sort(
        linhas.begin(), linhas.end(), [](const TLinhaTMP &a, const TLinhaTMP &b) { return a.Conta < b.Conta; });
}

// Reads in two steps: the rows without their messages, then the messages of the marked ones,
// joined by ID through marcadas.
std::vector<TZQImportaBalancete::TLinhaTMP> TZQImportaBalancete::lerLinhas()
{
    // The messages (a text blob each) are read only for the rows that carry a finding.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select BalanceteTMPID, Conta, Descricao, SaldoInicial, Debito, Credito, SaldoFinal, TipoAlerta "
        "from BalanceteTMP where OperadoraID = :pOperadoraID and Competencia = :pCompetencia order by Conta, BalanceteTMPID"_s);
    q->SetParam(u"pOperadoraID"_s, m_operadoraID);
    q->SetParam(u"pCompetencia"_s, m_competencia);
    q->Open(u"ler o balancete importado"_s);
    std::vector<TLinhaTMP> out;
    QHash<qint64, size_t> marcadas;
    for (; !q->Eof(); q->Next()) {
        TLinhaTMP l;
        l.ID = q->FieldValue(0).toLongLong();
        l.Conta = q->FieldValue(1).toString().trimmed();
        l.Descricao = q->FieldValue(2).toString();
        l.SaldoInicial = valorCampo(q->FieldValue(3));
        l.Debito = valorCampo(q->FieldValue(4));
        l.Credito = valorCampo(q->FieldValue(5));
        l.SaldoFinal = valorCampo(q->FieldValue(6));
        l.TipoAlerta = q->FieldValue(7).toString().trimmed();
        // The row is not in the list yet, so the current size is the index it is about to get.
        if (!l.TipoAlerta.isEmpty())
            marcadas.insert(l.ID, out.size());
        out.push_back(std::move(l));
    }
    // With no marked row the second query is skipped altogether.
    if (!marcadas.isEmpty()) {
        TKVQueryPtr e = KVData::CreateQuery(
            u"select BalanceteTMPID, DescricaoErro from BalanceteTMP where OperadoraID = :pOperadoraID and "
            "Competencia = :pCompetencia and TipoAlerta <> ''"_s);
        e->SetParam(u"pOperadoraID"_s, m_operadoraID);
        e->SetParam(u"pCompetencia"_s, m_competencia);
        e->Open(u"ler as mensagens do balancete importado"_s);
        for (; !e->Eof(); e->Next()) {
            // The second query has no order of its own and may return rows in any sequence, hence
            // the lookup by ID.
            const auto it = marcadas.constFind(e->FieldValue(0).toLongLong());
            if (it != marcadas.constEnd())
                out[*it].DescricaoErro = e->FieldValue(1).toString();
        }
    }
    return out;
}

void TZQImportaBalancete::gravarMarcas(std::vector<TLinhaTMP> &linhas)
{
    // A pass that found nothing opens no transaction and leaves the cached rows valid.
    if (std::none_of(linhas.begin(), linhas.end(), [](const TLinhaTMP &l) { return l.Alterada; }))
        return;
    // Should the write fail, the rows are read again from the table next time.
    m_linhasLidas = false;
    // One transaction for the marks of a pass, so the table does not end up with only part of
    // them.
    TKVTransaction tx;
    TKVQueryPtr upd = KVData::CreateQuery(
        u"update BalanceteTMP set TipoAlerta = :pTipoAlerta, DescricaoErro = :pDescricaoErro "
        "where BalanceteTMPID = :pBalanceteTMPID"_s);
    for (const TLinhaTMP &l : linhas) {
        if (!l.Alterada)
            continue;
        upd->SetParam(u"pTipoAlerta"_s, l.TipoAlerta);
        upd->SetParam(u"pDescricaoErro"_s, l.DescricaoErro);
        upd->SetParam(u"pBalanceteTMPID"_s, l.ID);
        upd->ExecSQL(u"marcar a conta %1 do balancete importado"_s.arg(l.Conta));
    }
    tx.Commit();
    for (TLinhaTMP &l : linhas)
        l.Alterada = false;
    // The cache counts as current only when the list just saved is m_linhas itself. After saving
    // another list, the next linhasTMP reads the table again.
    m_linhasLidas = &linhas == &m_linhas;
}

// Removes the rows from the table only. Pass 3 erases the same rows from the list right after,
// with the same test on TipoAlerta, and the two must stay alike because pass 5 compares their row
// counts.
void TZQImportaBalancete::apagarMarcadas(const std::vector<TLinhaTMP> &linhas)
{
    // By key, the rows known to carry a finding: a delete by condition would read the
    // whole work table, and with it every row version the previous import left there.
    TKVTransaction tx;
    TKVQueryPtr del = KVData::CreateQuery(u"delete from BalanceteTMP where BalanceteTMPID = :pBalanceteTMPID"_s);
    for (const TLinhaTMP &l : linhas) {
        if (l.TipoAlerta.isEmpty())
            continue;
        del->SetParam(u"pBalanceteTMPID"_s, l.ID);
        del->ExecSQL(u"apagar os erros e alertas do balancete importado"_s);
    }
    tx.Commit();
}

void TZQImportaBalancete::recolherSubstituidas()
{
    // A row the emptying deleted stays in the table until the engine collects it; left to
    // the engine's background collector, that work ran while a later pass or the next
    // import did, at times no one chose. Read once after the commit, every such row is
    // met and collected here, by the import that replaced it.
    TKVQueryPtr q = KVData::CreateQuery(u"select count(*) from BalanceteTMP"_s);
    q->Open(u"recolher as linhas substituídas do balancete importado"_s);
    // Opening the count is what makes the engine visit the rows; the figure itself is not used.
    q->Close();
}

// ---------------------------------------------------------------- pass 1

namespace {

// What the user cancelled through an observer while a filed XML was being read.
struct TLeituraCancelada {};

// A line whose account field holds no digit: the titles of the columns when the
// amount fields hold none either ("Conta;Descrição;Saldo Anterior;...").
bool pareceCabecalho(const QStringList &campos)
{
    // Looks at the account field and at the amounts from field 2 on, but not at the description,
    // which may hold digits in either kind of line. "Total;;100,00;0;0;100,00" has letters for an
    // account but digits in the amounts, so it is not taken for a heading.
    const auto temDigito = [](const QString &c) {
        return std::any_of(c.cbegin(), c.cend(), [](QChar ch) { return ch.isDigit(); });
    };
    const auto temLetra = [](const QString &c) {
        return std::any_of(c.cbegin(), c.cend(), [](QChar ch) { return ch.isLetter(); });
    };
    if (campos.isEmpty() || !temLetra(campos.at(0)))
        return false;
    for (qsizetype c = 2; c < campos.size(); ++c)
        if (temDigito(campos.at(c)))
            return false;
    return true;
}

} // namespace

// Cleans a description in a fixed order: semicolons out, spaces trimmed, the CSV export's
// apostrophe removed, and only then the length measured. The flag, when asked for, is written for
// short texts too, so the caller may reuse the variable.
QString TZQImportaBalancete::DescricaoLida(const QString &campo, TTipoArquivo origem, bool *cortada)
{
    QString d = campo;
    d.remove(QLatin1Char(';'));
    d = d.trimmed();
    // The apostrophe the program's own CSV export puts before a text a spreadsheet
    // would take as a formula, and before the text's own apostrophe.
    if (origem == TTipoArquivo::tpArqCSV && d.size() >= 2 && d.at(0) == QLatin1Char('\'') &&
        QStringView(u"=+-@'").contains(d.at(1)))
        d.remove(0, 1);
    const bool longa = d.size() > TamanhoDescricao;
    // Trimmed again because the cut can fall just after a space, so a shortened description may
    // have fewer than 100 characters.
    if (longa)
        d = d.left(TamanhoDescricao).trimmed();
    if (cortada)
        *cortada = longa;
    return d;
}

QString TZQImportaBalancete::TextoAvisoDescricoesCortadas(int quantidade)
{
    if (quantidade <= 0)
        return QString();
    if (quantidade == 1)
        return u"1 descrição tinha mais de %1 caracteres e foi gravada com os %1 primeiros."_s.arg(TamanhoDescricao);
    return u"%1 descrições tinham mais de %2 caracteres e foram gravadas com os %2 primeiros."_s.arg(quantidade)
        .arg(TamanhoDescricao);
}

// The count of shortened descriptions is zeroed by pass 1 and set at the end of pass 5, so that
// notice appears only once the trial balance is stored. The one about empty lines is ready after
// pass 1.
QStringList TZQImportaBalancete::AvisosDaImportacao() const
{
    QStringList avisos;
    if (!m_avisoLinhasVazias.isEmpty())
        avisos << m_avisoLinhasVazias;
    if (const QString cortadas = TextoAvisoDescricoesCortadas(m_descricoesCortadas); !cortadas.isEmpty())
        avisos << cortadas;
    return avisos;
}

bool TZQImportaBalancete::Passo1()
{
    if (m_opcoes.NomeArquivo.isEmpty())
        throw EKVError(u"O nome do arquivo não foi informado."_s);
    if (!QFileInfo(m_opcoes.NomeArquivo).isFile())
        throw EKVError(u"O arquivo informado não existe: "_s + nl() + m_opcoes.NomeArquivo);
    // A text file and a workbook are read whole before anything is written; a filed XML
    // is read one entry at a time, each written as it comes, so that it is never held
    // whole (the transaction keeps the work table as it was should it be refused).
    const TTipoArquivo tipo = m_opcoes.TipoArquivoBalancete;
    // Read before iniciarPasso and before the table is emptied: if reading throws, the previous
    // import and its cached rows are still in place.
    QStringList texto;
    QList<QStringList> planilha;
    if (tipo == TTipoArquivo::tpArqCSV)
        texto = ImportaBalanceteFonte::LerTexto(m_opcoes.NomeArquivo);
    else if (tipo == TTipoArquivo::tpArqExcel)
        planilha = ImportaBalanceteFonte::LerPlanilha(m_opcoes.NomeArquivo);

    iniciarPasso(1);
    // Stays false until the new rows are committed. If the pass throws, the next linhasTMP goes
    // back to the table instead of using a half-filled list.
    m_linhasLidas = false;
    m_linhas.clear();
    m_descricoesCortadas = 0;
    // The highest index of the lines, used as the progress limit. An XML is read entry by entry
    // and its size is not known beforehand, so its limit is 0.
    SubjectInfo().Max = tipo == TTipoArquivo::tpArqCSV     ? static_cast<int>(texto.size()) - 1
                        : tipo == TTipoArquivo::tpArqExcel ? static_cast<int>(planilha.size()) - 1
                                                           : 0;
    TKVTransaction tx;
    // Empties the whole work table, whatever operator or period its rows belong to. This is why
    // the keys can start again from 1 below.
    KVData::CreateQuery(u"Delete From BalanceteTMP"_s)->ExecSQL(u"esvaziar o balancete importado"_s);
    TGravadorBalanceteTMP gravador(m_operadoraID, m_competencia);
    qint64 proximoID = 1;
    // Sends each row to the table and to m_linhas under the same ID, which spares the next passes
    // a full read. Marks and deletes later go by that ID, so the two copies must not drift apart.
    // A null valores leaves the amounts at their default.
    const auto inserir = [&](const QString &conta,
                             const QString &descricao,
                             const TKVCurrency *valores,
                             int linha,
                             const QString &tipoAlerta,
                             const QString &original,
                             const QString &erro,
                             bool descricaoCortada = false) {
        gravador.Adicionar(
            proximoID++, conta, descricao, valores, linha, tipoAlerta, original.left(TamanhoConteudoOriginal), erro);
        TLinhaTMP l;
        l.ID = proximoID - 1;
        l.Conta = conta;
        l.Descricao = descricao;
        if (valores) {
            l.SaldoInicial = valores[0];
            l.Debito = valores[1];
            l.Credito = valores[2];
            l.SaldoFinal = valores[3];
        }
        l.TipoAlerta = tipoAlerta;
        l.DescricaoErro = erro;
        l.DescricaoCortada = descricaoCortada;
        m_linhas.push_back(std::move(l));
    };
    // A line that is not imported as it stands is listed in the layout-row form.
    const auto aviso = [&](int linha, const QString &original, const QString &mensagens) {
        // The text "Linha: n" in place of an account is what LinhaDoArquivoBalancete recognises
        // later. Type A rows do not add to m_erros, so they do not raise pass 1's error alert;
        // pass 2 looks for them and gives them an alert of their own.
        inserir(u"Linha: "_s + QString::number(linha), QString(), nullptr, linha, u"A"_s, original, mensagens);
    };

    // The amount fields, named as the layout of this edition names them.
    const std::vector<TZQColunaLayout> &colunasLayout =
        ImportaBalanceteLayout::Layout(m_opcoes.ZQAppKey == TEdicaoBalancete::Mensal).Colunas;
    QHash<QString, int> contas; // account -> line where it first came
    QList<int> vazias;          // empty rows, in file order
    // 0 until the first line with content. It serves twice: to tell a header at the top from
    // titles further down, and to separate empty lines inside the file from those at its end.
    int ultimaComConteudo = 0;
    m_avisoLinhasVazias.clear();

    // One line of the file, its fields apart (a text line split on ';', a workbook row's
    // cells, an XML entry's values), quotes already removed, and the line as it stands in the file.
    const auto processar = [&](int numero, QStringList campos, const QString &linha) {
        // An empty row (a blank line, or a workbook row saved as nothing but its
        // separators) holds no account: it is passed over and named once at the end.
        if (std::all_of(campos.cbegin(), campos.cend(), [](const QString &c) { return c.trimmed().isEmpty(); })) {
            vazias.append(numero);
            return;
        }
        // Taken before the next statement overwrites the marker it depends on.
        const bool primeiraComConteudo = ultimaComConteudo == 0;
        ultimaComConteudo = numero;
        KVString::RemoveLastEmptyFields(campos, CamposLinhaBalancete);
        // Past this point the fields are read by fixed position, the account at 0, the description
        // at 1 and the amounts from 2 to 5, so a line with any other number of fields must stop
        // here.
        if (campos.size() != CamposLinhaBalancete) {
            inserir(u"Linha: "_s + QString::number(numero),
                    QString(),
                    nullptr,
                    numero,
                    u"A"_s,
                    linha,
                    u"O layout da linha "_s + QString::number(numero) + u" está incorreto, deveria conter "_s +
                        QString::number(CamposLinhaBalancete) + u" campos. Contém: "_s +
                        QString::number(campos.size()) + u" campos"_s + nl());
            return;
        }
        QString conta = KVString::RetornaNumerico(campos.at(0)).trimmed();
        if (conta.isEmpty()) {
            // Both outcomes leave the line out and differ only in the message. The hint about the
            // header option is given only for the first line with content, the one place where
            // that option could help.
            if (pareceCabecalho(campos))
                aviso(numero,
                      linha,
                      primeiraComConteudo
                          ? u"A linha "_s + QString::number(numero) +
                                u" parece ser o cabeçalho das colunas e não foi importada. Se o arquivo começa pelos "
                                "títulos das colunas, marque \"Primeira linha cabeçalho\" na pré-visualização."_s +
                                nl()
                          : u"A linha "_s + QString::number(numero) +
                                u" parece ser uma linha de títulos de colunas e não foi importada."_s + nl());
            else
                aviso(numero,
                      linha,
                      u"A linha "_s + QString::number(numero) + u" não foi importada: o código da conta está vazio."_s +
                          nl());
            return;
        }
        if (conta.size() > MaxDigitosConta) {
            aviso(numero,
                  linha,
                  u"A linha "_s + QString::number(numero) + u" não foi importada: a conta \""_s + conta +
                      u"\" tem mais de 20 dígitos."_s + nl());
            return;
        }
        // Without the chart nothing says which zeros are padding: the account stays as written.
        if (m_opcoes.ZerosDireita && !m_semPlano && conta.endsWith(QLatin1Char('0'))) {
            // Drops zeros from the right one at a time and stops at the first prefix that is in
            // the chart or no longer ends in 0. With "11100" in the chart, "1110000" becomes
            // "11100"; if neither that nor "1110" were there, it would end as "111". An account
            // made only of zeros, none of whose prefixes is in the chart, is left as written.
            for (qsizetype n = conta.size(); n >= 1; --n) {
                const QString prefixo = conta.left(n);
                if (!prefixo.endsWith(QLatin1Char('0')) || noPlano(prefixo)) {
                    conta = prefixo;
                    break;
                }
            }
        }
        QString tipoAlerta;
        QString erro;
        // Compared after the padding zeros are gone, so two spellings of one account count as a
        // repeat. The first line keeps the account, and later ones are stored with type E and
        // point to that first line. Pass 3 then drops them, so each account enters the totals
        // once.
        if (const auto antes = contas.constFind(conta); antes != contas.cend()) {
            tipoAlerta = u"E"_s;
            erro = u"Conta Informada mais de uma vez. Conta: "_s + conta + u", linha "_s + QString::number(numero) +
                   u" (já informada na linha "_s + QString::number(*antes) + u")."_s;
            ++m_erros;
        } else {
            contas.insert(conta, numero);
        }
        bool cortada = false;
        QString descricao = DescricaoLida(campos.at(1), tipo, &cortada);
        // An empty description is filled from the chart; it stays empty when the account is not
        // there.
        if (descricao.isEmpty())
            descricao = descricaoPadrao(conta);
        TKVCurrency valores[4];
        QString avisos;
        for (int c = 0; c < 4; ++c) {
            const QString &textoValor = campos.at(c + 2);
            // The amounts come as opening balance, debit, credit and final balance, so the first
            // and the last are balances. Ler needs to know, since a D or C letter changes the sign
            // of a balance but not of a movement.
            const bool saldo = c == 0 || c == 3;
            const TValorBalancete v = ImportaBalanceteValor::Ler(textoValor, conta, saldo);
            valores[c] = v.Valor;
            const QString &campo = colunasLayout[static_cast<size_t>(c) + 2].Nome;
            // Neither case rejects the account; both only gather a note. "1.234" is a typical
            // second case: the point is taken as the decimal mark, the third decimal is cut, and
            // the value becomes 1.23, which the note shows so the user can compare.
            if (!v.Convertido)
                avisos += u"Linha "_s + QString::number(numero) + u", conta "_s + conta + u": o valor \""_s +
                          textoValor.trimmed() + u"\" do campo "_s + campo + u" não é um número e foi lido como 0."_s +
                          nl();
            else if (v.TresDigitosAposSeparador)
                avisos +=
                    u"Linha "_s + QString::number(numero) + u", conta "_s + conta + u": o valor \""_s +
                    textoValor.trimmed() + u"\" do campo "_s + campo + u" foi lido como "_s + formatado(v.Valor) +
                    u" (o último separador é lido como vírgula decimal); confira se não é separador de milhar."_s +
                    nl();
        }
        // The account row goes in first and its note after it, both under the same line number.
        // That shared number lets LinhasDeixadasDeFora see that the line was imported in spite of
        // the marked note.
        inserir(conta, descricao, valores, numero, tipoAlerta, linha, erro, cortada);
        if (!avisos.isEmpty())
            aviso(numero, linha, avisos);
    };
    // Every hundred lines the observers hear the position; false once the user cancelled.
    qsizetype lidas = 0;
    // Called once per line, skipped header included, and reports at the 100th, 200th and so on,
    // with the index of that line as position.
    const auto seguir = [&]() {
        if (++lidas % 100 != 0)
            return true;
        SubjectInfo().Position = static_cast<int>(lidas - 1);
        NotifyObservers();
        return !cancelado();
    };
    // The header option skips the first line of a text file or a workbook, never of an XML.
    const bool cabecalho = m_opcoes.PrimeiraLinhaCabecalho;
    bool parou = false;
    try {
        switch (tipo) {
        case TTipoArquivo::tpArqCSV:
        case TTipoArquivo::tpArqExcel: {
            const bool csv = tipo == TTipoArquivo::tpArqCSV;
            const qsizetype total = csv ? texto.size() : planilha.size();
            for (qsizetype i = 0; i < total; ++i) {
                if (!seguir()) {
                    parou = true;
                    break;
                }
                // The header still counts in the numbering, so the line numbers in the messages
                // match those of the file.
                if (i == 0 && cabecalho)
                    continue;
                // A text line is split on ';'; each workbook cell is one field whatever it
                // holds (a ';' in a cell is part of its text). The fields lose their quotes;
                // the line is kept as it stands.
                const QString original = csv ? texto.at(i) : planilha.at(i).join(QLatin1Char(';'));
                QStringList campos;
                if (csv) {
                    QString linha = original.trimmed();
                    linha.remove(QLatin1Char('"'));
                    KVString::Split(linha, campos, QLatin1Char(';'));
                } else {
                    campos = planilha.at(i);
                    for (QString &c : campos)
                        c.remove(QLatin1Char('"'));
                }
                processar(static_cast<int>(i) + 1, campos, original.trimmed());
            }
            break;
        }
        case TTipoArquivo::tpArqXML: {
            ImportaBalanceteFonte::TIdentificacaoEsperada esperada;
            esperada.OperadoraID = m_operadoraID;
            esperada.Competencia = m_competencia;
            esperada.Mensal = m_opcoes.ZQAppKey == TEdicaoBalancete::Mensal;
            // An account outside the chart is answered with "?", so the reader can tell it from a
            // chart account that has no description.
            esperada.DescricaoPadrao = [this](const QString &conta) {
                return noPlano(conta) ? descricaoPadrao(conta) : u"?"_s;
            };
            ImportaBalanceteFonte::LerXML(
                m_opcoes.NomeArquivo, esperada, [&](const ImportaBalanceteFonte::TLinhaXML &l) {
                    // The callback returns nothing, so an exception is the way out of the reader.
                    // TLeituraCancelada has its own type so that the handler below does not
                    // mistake a cancel for a file that failed.
                    if (!seguir())
                        throw TLeituraCancelada{};
                    QStringList campos = l.Campos;
                    for (QString &c : campos)
                        c.remove(QLatin1Char('"'));
                    processar(l.Linha, campos, l.Campos.join(QLatin1Char(';')).trimmed());
                });
            break;
        }
        case TTipoArquivo::tpArqDesconhecido:
            break;
        }
    } catch (const TLeituraCancelada &) {
        // A cancel is not a failure: the lines read so far are still written, committed and kept
        // in memory below, and the pass returns false without its end notice.
        parou = true;
    } catch (...) {
        // A file refused midway leaves the work table as it was.
        m_linhas.clear();
        throw;
    }
    // Writes the last, incomplete batch. It has to come before the commit, or up to nine rows
    // would be in memory but not in the table.
    gravador.Gravar();
    tx.Commit();
    recolherSubstituidas();
    // Puts the rows in account order, as a reading from the table would, and only then declares
    // the list valid.
    ordenar(m_linhas);
    m_linhasLidas = true;
    if (parou)
        return false;
    // The empty rows after the last one with content are only the end of the file.
    vazias.erase(std::remove_if(vazias.begin(), vazias.end(), [&](int n) { return n > ultimaComConteudo; }),
                 vazias.end());
    m_avisoLinhasVazias = TextoAvisoLinhasVazias(vazias);
    terminarPasso(1, TextoAlertaErro(), true);
    return true;
}

// ---------------------------------------------------------------- pass 2

bool TZQImportaBalancete::Passo2()
{
    iniciarPasso(2);
    std::vector<TLinhaTMP> &linhas = linhasTMP();
    SubjectInfo().Max = static_cast<int>(linhas.size());
    // Only RN322 and RN390 use the current rules; any other norm, nbIndefinido included, goes to
    // the earlier ones. Pass 3 splits the same way.
    if (m_normativa == TNormativaBalancete::RN322 || m_normativa == TNormativaBalancete::RN390)
        passo2Contas(linhas, [this](TLinhaTMP &l) { passo2Atual(l); });
    else
        passo2Contas(linhas, [this](TLinhaTMP &l) { passo2Anterior(l); });
    // Saved before the test for a cancel, so the marks made up to that point reach the table
    // either way.
    gravarMarcas(linhas);
    if (cancelado())
        return false;
    // Does not use terminarPasso because this pass can raise two separate alerts and sends no
    // error tag.
    notificar(TagFim(2));
    if (m_erros > 0) {
        m_alertList.AddError(TextoAlertaLivreUtilizacao());
        m_hasError = true;
    }
    // Looks at the rows and not at m_erros, since the rows left by pass 1 for unreadable lines are
    // skipped by the checks and add nothing to that count.
    if (std::any_of(
            linhas.begin(), linhas.end(), [](const TLinhaTMP &l) { return LinhaDoArquivoBalancete(l.Conta); })) {
        m_alertList.AddError(TextoAlertaLinhasDoArquivo());
        m_hasError = true;
    }
    return true;
}

void TZQImportaBalancete::passo2Contas(std::vector<TLinhaTMP> &linhas, const std::function<void(TLinhaTMP &)> &conferir)
{
    for (size_t i = 0; i < linhas.size(); ++i) {
        // Simply stops on a cancel; Passo2 asks cancelado() itself after saving the marks.
        if (!progresso(i, 200))
            return;
        // The account of such a row is the text "Linha: n", which the length and chart tests would
        // report as a second, meaningless finding.
        if (!LinhaDoArquivoBalancete(linhas[i].Conta))
            conferir(linhas[i]);
    }
    SubjectInfo().Position = static_cast<int>(linhas.size());
}

// A chain where the first match decides, so each row gets at most one finding here. Up to 6 digits
// the account must be in the chart, 7 digits are refused outright, and 8 or 9 pass if the group is
// not 5 and not above 7. Lengths 10 to 13 end in the last branch. Whether an 8 or 9 digit account
// exists in the chart is left for pass 3, which knows the seventh-digit variants.
void TZQImportaBalancete::passo2Atual(TLinhaTMP &l)
{
    const QString naoExiste = u"A conta não existe no Plano de Contas Padrão da ANS."_s;
    const QString &c = l.Conta;
    const QChar grupo = c.isEmpty() ? QChar() : c.at(0);
    if (c.size() > 13)
        marcarErro(l, u"Conta Inválida pois possui mais de 13 dígitos."_s);
    else if (c.size() <= 6 && foraDoPlano(c))
        marcarErro(l, naoExiste);
    else if (c.size() == 7)
        marcarErro(l, naoExiste);
    else if (c.size() < 10 && grupo != QLatin1Char('5') && grupo <= QLatin1Char('7') && KVString::IsNumeric(c))
        return;
    else
        marcarErro(l, u"Grupo de livre utilização não deve ser informado."_s);
}

// Each test returns after marking, so a row gets one finding and the order decides which. Accounts
// under 46151900 are the special case: they may have 12 digits from 200901 on, and under IN24,
// IN36 and IN46 they may go past 9 digits although "46" is among the free prefixes.
void TZQImportaBalancete::passo2Anterior(TLinhaTMP &l)
{
    using N = TNormativaBalancete;
    // clang-format off
    static const QStringList livres = {u"1"_s, u"2"_s, u"312"_s, u"313"_s, u"32"_s, u"33"_s, u"34"_s, u"35"_s, u"36"_s,
                                       u"414"_s, u"43"_s, u"44"_s, u"45"_s, u"46"_s, u"47"_s, u"48"_s, u"6"_s, u"7"_s};
    // clang-format on
    const bool in24a46 = m_normativa == N::IN24 || m_normativa == N::IN36 || m_normativa == N::IN46;
    const QString livre = u"Grupo de livre utilização não deve ser informado."_s;
    const QString naoExiste = u"A conta não existe no Plano de Contas Padrão da ANS."_s;
    const QString &c = l.Conta;
    const bool conta4615 = c.startsWith(u"46151900"_s);
    const QChar grupo = c.isEmpty() ? QChar() : c.at(0);
    if (c.size() == 12 && !(m_competencia >= u"200901"_s && conta4615)) {
        marcarErro(l, u"Conta Inválida pois possui 12 Digítos"_s);
        return;
    }
    if (c.size() >= 14) {
        marcarErro(l, u"Conta Inválida pois possui mais de 13 dígitos"_s);
        return;
    }
    if (c.size() <= 8 && foraDoPlano(c)) {
        marcarErro(l, naoExiste);
        return;
    }
    // Matters only for accounts longer than 9 digits: under these prefixes the detail below that
    // level is free, while the product prefixes 311, 411, 412 and 413 are not listed and may go
    // deeper.
    const bool prefixoLivre = std::any_of(
        livres.begin(), livres.end(), [&c](const QString &p) { return c.startsWith(p); });
    if (c.size() > 9 && prefixoLivre && !(conta4615 && in24a46)) {
        marcarErro(l, livre);
        return;
    }
    if (grupo == QLatin1Char('5') || grupo > QLatin1Char('7')) {
        marcarErro(l, livre);
        return;
    }
    // For these accounts the ninth digit varies while the chart has it as 0, so "461519003" is
    // looked up as "461519000".
    if (conta4615 && in24a46 && foraDoPlano(comDigito(c, 8, QLatin1Char('0'))))
        marcarErro(l, naoExiste);
}

// ---------------------------------------------------------------- pass 3

bool TZQImportaBalancete::setimoDigitoValido(const QString &conta) const
{
    const QChar d7 = digito(conta, 6);
    if (m_competencia < u"201601"_s)
        return !(produto(conta) && d7 == QLatin1Char('0'));
    const auto um = [d7](const char *digitos) {
        // An account with fewer than seven digits has a null digit here and fails where a digit is
        // demanded.
        return !d7.isNull() && QByteArray(digitos).contains(char(d7.unicode()));
    };
    if (m_opcoes.NaoValidar7oDig) {
        const QChar g = conta.isEmpty() ? QChar() : conta.at(0);
        if (g == QLatin1Char('3') || g == QLatin1Char('4') || g == QLatin1Char('6'))
            return um("0127");
        return true;
    }
    const QString p = conta.left(3);
    if (p == u"311"_s || p == u"411"_s || p == u"414"_s)
        return um("127");
    return true;
}

// Its three texts follow the three regimes of setimoDigitoValido; a change to the accepted digits
// there has to be repeated here.
QString TZQImportaBalancete::mensagemCooperativa() const
{
    const QString atos = u"1 - Ato Cooperativo Principal, 2 - Ato Cooperativo Auxiliar ou 7 - Ato Não Cooperado"_s;
    if (m_competencia < u"201601"_s)
        return u"As Cooperativas devem alterar o 7o dígito somente nas contas de produto: "_s +
               m_prefixosProduto.join(u", "_s);
    if (m_opcoes.NaoValidar7oDig)
        return u"Para Cooperativas O 7º dígito obrigatóriamente deve ser : "_s + atos;
    return u"As Cooperativas devem alterar o 7o dígito somente nas contas de produto: "_s + u"311, 411, 414"_s +
           u". E o 7º dígito obrigatóriamente deve ser : "_s + atos;
}

// Picks the statement for the monthly or the quarterly edition and binds the key of the stored
// trial balance. The monthly text must use :pID, the quarterly one :pID_Operadora and
// :pID_Trimestre; the caller sets any other parameter.
TKVQueryPtr
TZQImportaBalancete::consultaDoDestino(bool mensal, const QString &sqlMensal, const QString &sqlTrimestral) const
{
    if (mensal) {
        TKVQueryPtr q = KVData::CreateQuery(sqlMensal);
        q->SetParam(u"pID"_s, id());
        return q;
    }
    TKVQueryPtr q = KVData::CreateQuery(sqlTrimestral);
    q->SetParam(u"pID_Operadora"_s, m_operadoraID);
    q->SetParam(u"pID_Trimestre"_s, m_competencia);
    return q;
}

QString TZQImportaBalancete::modalidade()
{
    TKVQueryPtr q = consultaDoDestino(
        m_opcoes.ZQAppKey == TEdicaoBalancete::Mensal,
        u"select modalidade_id from competencia_mensal where id = :pID"_s,
        u"select ID_Modalidade from Operadora where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"_s);
    q->Open(u"ler a modalidade da operadora"_s);
    // No row and an empty field look the same to the caller, which reports both as a modality not
    // filled in.
    return q->Eof() ? QString() : q->FieldValue(0).toString().trimmed();
}

QString TZQImportaBalancete::sugestoes(const QString &conta) const
{
    // The accounts of the same length that share the longest prefix, found by range in
    // the ordered list of that length rather than by reading the whole chart per level.
    const auto mesmoTamanho = m_contasPorTamanho.constFind(conta.size());
    if (mesmoTamanho == m_contasPorTamanho.constEnd())
        return QString();
    const QStringList &contas = *mesmoTamanho;
    // Starts one digit short of the full account, since callers come here only for accounts not
    // found in the chart, and shortens the prefix until something matches. For "31119", with 31111
    // and 31112 in the chart, "3111" already matches and the search stops there with those two.
    for (qsizetype n = conta.size() - 1; n >= 1; --n) {
        const QString prefixo = conta.left(n);
        QString lista;
        // In a sorted list the accounts with a common prefix stand together, so the search jumps
        // to the first and reads on until the prefix changes.
        for (auto it = std::lower_bound(contas.cbegin(), contas.cend(), prefixo);
             it != contas.cend() && it->startsWith(prefixo);
             ++it)
            lista += QLatin1Char(' ') + *it;
        if (!lista.isEmpty())
            return u"Sugestão de Contas: "_s + lista;
    }
    return QString();
}

// Takes the expected sign from contaPlano, which differs from the row's own account for variants
// with a changed digit, while the messages name the row's account. Accounts missing from the chart
// or with a sign other than "+" or "-" are not checked.
void TZQImportaBalancete::conferirSinal(TLinhaTMP &l, const QString &contaPlano, bool saldoInicial, bool textoSimples)
{
    const auto it = m_plano.constFind(contaPlano);
    if (it == m_plano.constEnd())
        return;
    const QString &sinal = it->Sinal;
    if (sinal != u"+"_s && sinal != u"-"_s)
        return;
    const auto testar = [&](const TKVCurrency &valor, const QString &rotulo) {
        // A zero balance agrees with either sign: "+" is broken only by a value below zero and "-"
        // only by one above it.
        const bool divergente = sinal == u"+"_s ? valor < TKVCurrency() : valor > TKVCurrency();
        if (!divergente)
            return;
        const QString texto = textoSimples ? valor.ToString(2, false) : formatado(valor);
        const QString msg = rotulo + l.Conta + u" ("_s + l.Descricao + u") "_s + nl() + u"deveria ser \""_s + sinal +
                            u"\",  está divergente."_s + nl() + u"Valor Balancete = "_s + texto;
        // In quarter 201104 a negative balance of 4637 and 4638 is recorded but not marked.
        if (textoSimples && m_competencia == u"201104"_s && valor < TKVCurrency() &&
            (l.Conta.startsWith(u"4637"_s) || l.Conta.startsWith(u"4638"_s))) {
            // Written directly instead of through marcarErro, so the message is saved but the row
            // gets no alert type and does not count in m_erros.
            l.DescricaoErro += msg + nl();
            l.Alterada = true;
            return;
        }
        marcarErro(l, msg);
    };
    if (saldoInicial)
        testar(l.SaldoInicial, u"O Saldo Inicial da Conta "_s);
    testar(l.SaldoFinal, u"O Saldo Final da Conta "_s);
}

bool TZQImportaBalancete::Passo3()
{
    iniciarPasso(3);
    std::vector<TLinhaTMP> &linhas = linhasTMP();
    // Goes before the erase below because it finds the rows to delete by reading the marks from
    // this same list.
    apagarMarcadas(linhas);
    // Keeps the list equal to the table. From here on the checks for missing parents and the
    // totals of pass 4 no longer see the rows dropped here.
    std::erase_if(linhas, [](const TLinhaTMP &l) { return !l.TipoAlerta.isEmpty(); });
    SubjectInfo().Max = static_cast<int>(linhas.size());
    const bool fim = m_normativa == TNormativaBalancete::RN322 || m_normativa == TNormativaBalancete::RN390
                         ? passo3Atual(linhas)
                         : passo3Anterior(linhas);
    // Also done after a cancel, so the findings made until then are kept.
    gravarMarcas(linhas);
    if (!fim)
        return false;
    terminarPasso(3, TextoAlertaErro(), true);
    return true;
}

bool TZQImportaBalancete::passo3Atual(std::vector<TLinhaTMP> &linhas)
{
    // Both sets are complete before any row is checked, so a parent or child is found wherever it
    // stands in the list. comFilho9 holds the 8-digit prefixes that have at least one 9-digit
    // account.
    QSet<QString> contas;
    QSet<QString> comFilho9;
    for (const TLinhaTMP &l : linhas) {
        contas.insert(l.Conta);
        if (l.Conta.size() == 9)
            comFilho9.insert(l.Conta.left(8));
    }
    const QString mod = modalidade();
    const bool cooperativa = mod.toUpper() == u"COOPM"_s || mod.toUpper() == u"COOPO"_s;
    const bool antes2016 = m_competencia < u"201601"_s;
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (!progresso(i, 300))
            return false;
        TLinhaTMP &l = linhas[i];
        const QString &c = l.Conta;
        const qsizetype n = c.size();
        const QChar d7 = digito(c, 6);
        const QChar g = n > 0 ? c.at(0) : QChar();
        const bool r = setimoDigitoValido(c);
        bool valida = true;
        // From 8 digits on, an accepted seventh digit other than 0 is reserved for the modalities
        // COOPM and COOPO. With an empty modality that cannot be judged, so the row gets a message
        // about the missing registration instead.
        if (n >= 8 && r && d7 != QLatin1Char('0')) {
            if (mod.isEmpty())
                marcarErro(l, u"A Modalidade não foi preenchida no cadastro da operadora"_s);
            else if (!cooperativa)
                marcarErro(
                    l,
                    u"O 7o dígito não deve ser alterado para não Cooperativas. Modalidade no cadastro da operadora: "_s +
                        mod);
        }
        if (n == 8 || n == 9) {
            if (foraDoPlano(c)) {
                valida = false;
                const bool grupoCoop = g == QLatin1Char('3') || g == QLatin1Char('4') || g == QLatin1Char('6') ||
                                       (g == QLatin1Char('7') && m_opcoes.NaoValidar7oDig);
                // A variant is accepted when the same account with 0 as seventh digit is in the
                // chart: "31111121" is valid if "31111101" is listed. This holds for groups 3, 4
                // and 6, and for 7 only with NaoValidar7oDig.
                if (grupoCoop && d7 != QLatin1Char('0') && (r || m_opcoes.NaoValidar7oDig) &&
                    noPlano(comDigito(c, 6, QLatin1Char('0'))))
                    valida = true;
            }
            if (cooperativa && !r && !(antes2016 && m_opcoes.NaoValidar7oDig))
                marcarErro(l, mensagemCooperativa());
            if (!valida) {
                marcarErro(l, u"A conta não existe no Plano de Contas Padrão da ANS"_s);
                // The suggestions go in as a second finding on the same row, after the message
                // they belong to.
                const QString s = sugestoes(c);
                if (!s.isEmpty())
                    marcarErro(l, s);
            }
        }
        // Tests on the structure run only for accounts still valid, so an unknown account is not
        // also reported for missing relatives.
        if (n == 8 && valida && !comFilho9.contains(c)) {
            marcarErro(l, u"Falta a conta "_s + c + u" da estrutura padrão deste grupo (9 dígitos)"_s);
            valida = false;
        }
        // The 8-digit parent is demanded only before 201701, and not under 3116.
        if (n == 9 && valida && m_competencia < u"201701"_s && c.left(4) != u"3116"_s && !contas.contains(c.left(8))) {
            marcarErro(l, u"Falta a conta "_s + c.left(8) + u" da estrutura padrão deste grupo (8 digitos)."_s);
            valida = false;
        }
        if (n == 9 && valida)
            for (int k = 6; k >= 1; --k) {
                const QString p = c.left(k);
                if (noPlano(p) && !contas.contains(p))
                    marcarErro(l,
                               u"Conta não possui Sintética de "_s + QString::number(k) + u" digíto !"_s + nl() +
                                   u"Conta faltando é a: "_s + p);
            }
        if (m_opcoes.ValidarSinal) {
            // The chart lists these accounts with 0 as seventh digit, so the sign of a variant in
            // groups 3 and 4 is looked up there; without this the variant would not be found and
            // its sign would go unchecked.
            const bool variante = (n == 8 || n == 9) && (g == QLatin1Char('3') || g == QLatin1Char('4')) &&
                                  d7 != QLatin1Char('0');
            conferirSinal(l, variante ? comDigito(c, 6, QLatin1Char('0')) : c, true, false);
        }
    }
    SubjectInfo().Position = static_cast<int>(linhas.size());
    return true;
}

bool TZQImportaBalancete::passo3Anterior(std::vector<TLinhaTMP> &linhas)
{
    using N = TNormativaBalancete;
    const bool in24a46 = m_normativa == N::IN24 || m_normativa == N::IN36 || m_normativa == N::IN46;
    const bool in24ou36 = m_normativa == N::IN24 || m_normativa == N::IN36;
    static const QStringList produtos = {u"311"_s, u"411"_s, u"412"_s, u"413"_s};
    static const QStringList subcontas = {u"31192116"_s, u"31192216"_s, u"31196116"_s, u"31196216"_s};
    QSet<QString> contas;
    for (const TLinhaTMP &l : linhas)
        contas.insert(l.Conta);
    // The 9-digit accounts that have a 10-, an 11- and a 13-digit level of detail under them.
    QSet<QString> com10, com11, com13;
    for (const TLinhaTMP &l : linhas) {
        const QString &o = l.Conta;
        if (o.size() == 10)
            com10.insert(o.left(9));
        else if (o.size() == 11 && contas.contains(o.left(10)))
            com11.insert(o.left(9));
        else if (o.size() == 13 && contas.contains(o.left(11)) && contas.contains(o.left(10)))
            com13.insert(o.left(9));
    }
    // Prefixes of 4 to 8 digits that have a 9-digit account under them, used below to find
    // synthetic accounts without detail.
    QSet<QString> prefixosDe9;
    for (const TLinhaTMP &l : linhas)
        if (l.Conta.size() == 9)
            for (int k = 4; k <= 8; ++k)
                prefixosDe9.insert(l.Conta.left(k));
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (!progresso(i, 1))
            return false;
        TLinhaTMP &l = linhas[i];
        const QString &c = l.Conta;
        const qsizetype n = c.size();
        const QChar g = n > 0 ? c.at(0) : QChar();
        const bool produto9 = produtos.contains(c.left(3));
        const bool conta4615 = c.startsWith(u"46151900"_s);
        bool valida = true;
        // In groups 3 and 4 the ninth digit may vary: "311111013" is accepted when "311111010" is
        // in the chart.
        if (n == 9 && foraDoPlano(c) &&
            !((g == QLatin1Char('3') || g == QLatin1Char('4')) && noPlano(c.left(8) + u"0"_s)))
            valida = false;
        if (!valida)
            marcarErro(l, u"A conta não existe no Plano de Contas Padrão da ANS"_s);
        if (in24ou36 && n == 9 && subcontas.contains(c.left(8)) && c.at(8) != QLatin1Char('1') &&
            c.at(8) != QLatin1Char('2'))
            marcarErro(
                l,
                u"As subcontas 31192116, 31192216, 31196116 e 31196216 devem adotar a codificação predefinida pela ANS, com o 9o digito igual a 1 ou 2."_s);
        if (!valida) {
            const QString s = sugestoes(c);
            if (!s.isEmpty())
                marcarErro(l, s);
        }
        if (n == 9 && valida && !conta4615 && produto9) {
            QString falta;
            // Reports only the highest level that is missing, as the text already covers those
            // below it. With a 10-digit account but none of 11, the message speaks of 11 and 13.
            const bool tem10 = com10.contains(c), tem11 = com11.contains(c), tem13 = com13.contains(c);
            if (!tem10)
                falta = u"nível superior de 10, 11 e 13"_s;
            else if (!tem11)
                falta = u"nível superior de 11 e 13"_s;
            else if (!tem13)
                falta = u"Analítica de 13"_s;
            if (!falta.isEmpty())
                marcarErro(l, u"Conta não possui "_s + falta + u" digítos"_s);
        }
        if (n > 9 && valida && conta4615 && in24a46) {
            QList<int> niveis = {9, 10, 11};
            if (m_normativa == N::IN24)
                niveis.append(12);
            for (int k : niveis) {
                if (k > n)
                    continue;
                // The chart is asked with 0 as ninth digit, and only levels it lists are demanded.
                // The row's own ninth digit is then put back to get the account the file must
                // have. For "4615190031" at level 9, "461519000" is looked up and "461519003" is
                // expected.
                const QString padrao = comDigito(c.left(k), 8, QLatin1Char('0'));
                if (!noPlano(padrao))
                    continue;
                const QString esperado = comDigito(padrao, 8, c.at(8));
                if (!contas.contains(esperado))
                    marcarErro(l, u"Falta a conta "_s + esperado + u" da estrutura padrão deste grupo."_s);
            }
        }
        if (n >= 4 && n <= 8 && valida && !prefixosDe9.contains(c)) {
            // The chart lists each account once: the only possible one is the account itself.
            const QString possiveis = noPlano(c) ? QLatin1Char(' ') + c : QString();
            marcarErro(l,
                       (produtos.contains(c.left(3)) ? u"Falta conta Sintética de 9 digítos"_s
                                                     : u"Falta conta Analítica de 9 digítos"_s) +
                           nl() + u"Possíveis: "_s + possiveis);
        }
        if (n > 9 && produtos.contains(c.left(3))) {
            // A later test overwrites an earlier one, so the row keeps the last failure. An
            // account of 13 digits is judged in the end by digits 12 and 13 together, which must
            // form a number from 01 to 12.
            QString falha;
            const QChar d10 = digito(c, 9), d11 = digito(c, 10), d12 = digito(c, 11);
            if (d10 != QLatin1Char('1') && d10 != QLatin1Char('2'))
                falha = u"Erro Dígito 10: dever ser 1 ou 2"_s;
            if (n >= 11 && d11 != QLatin1Char('1') && d11 != QLatin1Char('3') && d11 != QLatin1Char('4'))
                falha = u"Erro Dígito 11: dever ser 1, 3 ou 4"_s;
            if (n >= 12 && d12 != QLatin1Char('0') && d12 != QLatin1Char('1'))
                falha = u"Erro Dígito 12: deve ser 0 ou 1"_s;
            if (n == 13) {
                // Position 11 counted from 0 is the twelfth digit.
                const int mes = c.mid(11, 2).toInt();
                if (mes < 1 || mes > 12)
                    falha = u"Erro Dígito 12 e 13: dever ser 01 a 12"_s;
            }
            if (!falha.isEmpty()) {
                l.TipoAlerta = u"E"_s;
                // Assigned, not appended: a digit failure replaces the messages this pass has
                // already put on the row. That is why marcarErro is not used, and the counter and
                // flags it would set are set by hand.
                l.DescricaoErro = falha;
                l.Alterada = true;
                ++m_erros;
                m_hasError = true;
                valida = false;
            } else {
                valida = true;
            }
        }
        if (m_opcoes.ValidarSinal) {
            // The variant digit is the ninth under these norms, not the seventh as in passo3Atual.
            // The opening balance is checked only for periods after 200803.
            const bool variante = n == 9 && (g == QLatin1Char('3') || g == QLatin1Char('4')) &&
                                  c.at(8) != QLatin1Char('0');
            const QString contaPlano = variante ? comDigito(c, 8, QLatin1Char('0')) : c;
            conferirSinal(l, contaPlano, m_competencia > u"200803"_s, true);
        }
        // The levels of these accounts were compared with the chart above, so the general demand
        // for parents below must not apply to them.
        if (n > 9 && conta4615 && in24a46)
            valida = false;
        // Looks for the parents of 9, 10 and 11 digits; a missing 12-digit level is not reported.
        // Accounts with a digit failure are skipped.
        if (n == 13 && valida)
            for (int k : {9, 10, 11})
                if (!contas.contains(c.left(k)))
                    marcarErro(l, u"Conta não possui Sintética de "_s + QString::number(k) + u" digítos"_s);
    }
    return true;
}

// ---------------------------------------------------------------- pass 4

bool TZQImportaBalancete::Passo4()
{
    iniciarPasso(4);
    std::vector<TLinhaTMP> &linhas = linhasTMP();
    // Used at each exit, a cancel included, so the marks made so far are saved.
    const auto paraGravar = [&] { gravarMarcas(linhas); };

    // Balance equations: groups 1, 4, 6 and 7 move with debits, groups 2 and 3 with credits.
    struct TDiferenca {
        size_t indice;
        TKVCurrency calculado;
        bool devedora;
    };
    // Differences are collected first and marked afterwards, so the progress limit can be the
    // number of findings and not of rows.
    std::vector<TDiferenca> diferencas;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaTMP &l = linhas[i];
        const QChar g = l.Conta.isEmpty() ? QChar() : l.Conta.at(0);
        const bool devedora = g == QLatin1Char('1') || g == QLatin1Char('4') || g == QLatin1Char('6') ||
                              g == QLatin1Char('7');
        const bool credora = g == QLatin1Char('2') || g == QLatin1Char('3');
        if (!devedora && !credora)
            continue;
        // With an opening balance of 100, a debit of 50 and a credit of 30, a debit group should
        // end at 120 and a credit group at 80. Accounts of other groups were passed over above.
        const TKVCurrency calculado = devedora ? l.SaldoInicial + l.Debito - l.Credito
                                               : l.SaldoInicial - l.Debito + l.Credito;
        if (!iguais(calculado, l.SaldoFinal))
            diferencas.push_back({i, calculado, devedora});
    }
    SubjectInfo().Max = static_cast<int>(diferencas.size());
    for (size_t k = 0; k < diferencas.size(); ++k) {
        if (!progresso(k + 1, 1)) {
            paraGravar();
            return false;
        }
        TLinhaTMP &l = linhas[diferencas[k].indice];
        const QString informado = formatado(l.SaldoFinal), calculado = formatado(diferencas[k].calculado);
        if (diferencas[k].devedora)
            marcarErro(l,
                       u"Valor do Saldo Final Incorreto. "_s + nl() + u"Informado: "_s + informado + u"     "_s +
                           u"Calculado: "_s + calculado);
        else
            marcarErro(l,
                       u"Saldo Final Incorreto. "_s + nl() + u"Informado: "_s + informado + nl() + u"Calculado: "_s +
                           calculado + nl());
    }

    // Sums of the synthetic accounts from the 9- and 13-digit accounts, in descending order.
    QSet<QString> com13;
    // Accounts of 9 and 13 digits are the only sources of the totals; those of other lengths are
    // only compared against them.
    std::vector<size_t> analiticas;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const QString &c = linhas[i].Conta;
        if (c.size() == 13)
            com13.insert(c.left(9));
        if ((c.size() == 9 || c.size() == 13) && KVString::IsNumeric(c))
            analiticas.push_back(i);
    }
    std::sort(analiticas.begin(), analiticas.end(), [&linhas](size_t a, size_t b) {
        return linhas[a].Conta > linhas[b].Conta;
    });
    SubjectInfo().Max = static_cast<int>(analiticas.size());
    for (size_t k = 0; k < analiticas.size(); ++k) {
        if (!progresso(k + 1, 1)) {
            paraGravar();
            return false;
        }
        const TLinhaTMP &l = linhas[analiticas[k]];
        // The 13-digit accounts under this one already bring its amounts, so adding it as well
        // would count them twice.
        if (l.Conta.size() == 9 && com13.contains(l.Conta))
            continue;
        // Adds the account's amounts to each shorter prefix, so one walk feeds all its levels:
        // "311111011" goes into 31111101, 3111110 and so on down to 3. The 12-digit level gets no
        // total.
        for (qsizetype n = l.Conta.size() - 1; n >= 1; --n) {
            if (n == 12)
                continue;
            const QString prefixo = l.Conta.left(n);
            TSomas &s = m_somas[prefixo];
            s.SaldoInicial += l.SaldoInicial;
            s.Debito += l.Debito;
            s.Credito += l.Credito;
            s.SaldoFinal += l.SaldoFinal;
            // Groups 1 and 2 take nothing from the accounts under 19 and 29.
            if (prefixo == u"19"_s || prefixo == u"29"_s)
                break;
        }
    }

    for (TLinhaTMP &l : linhas) {
        // Only accounts with a total, that is, with some detail under them, are compared. A prefix
        // that has a total but no row of its own is not reported here.
        const auto it = m_somas.constFind(l.Conta);
        if (it == m_somas.constEnd())
            continue;
        // Sent without a new position, just to give the observers a chance to cancel.
        NotifyObservers();
        if (cancelado()) {
            paraGravar();
            return false;
        }
        const auto comparar = [&](const TKVCurrency &informado, const TKVCurrency &soma, const QString &rotulo) {
            if (!iguais(informado, soma))
                marcarErro(l,
                           rotulo + nl() + u"Informado: "_s + formatado(informado) + nl() + u"Calculado: "_s +
                               formatado(soma));
        };
        // Each of the four amounts is compared on its own, so one account can collect up to four
        // findings.
        comparar(l.SaldoInicial, it->SaldoInicial, u"Valor Saldo Inicial Incorreto. "_s);
        comparar(l.Debito, it->Debito, u"Valor Débito Incorreto. "_s);
        comparar(l.Credito, it->Credito, u"Valor Crédito Incorreto. "_s);
        comparar(l.SaldoFinal, it->SaldoFinal, u"Valor Saldo Final Incorreto: "_s);
    }
    paraGravar();
    terminarPasso(4, TextoAlertaErro(), true);
    return true;
}

// ---------------------------------------------------------------- pass 5

bool TZQImportaBalancete::Passo5()
{
    iniciarPasso(5);
    const bool mensal = m_opcoes.ZQAppKey == TEdicaoBalancete::Mensal;
    const std::vector<TLinhaTMP> &linhas = linhasTMP();
    SubjectInfo().Max = static_cast<int>(linhas.size());

    // The stored trial balance is replaced all at once: a failure or a cancel keeps the old one.
    TKVTransaction tx;
    TKVQueryPtr del = consultaDoDestino(
        mensal,
        u"delete from balancete_mensal where competencia_mensal_id = :pID"_s,
        u"delete from Balancete where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"_s);
    del->ExecSQL(u"apagar o balancete gravado"_s);
    // The rows are in the work table as the passes left them: statements copy them there,
    // unless the chart's descriptions replace the imported ones or the table holds other
    // rows than the passes kept; then, or should a copy fail, the rows are written one by
    // one, which names a row that fails.
    bool gravado = false;
    if (!m_opcoes.SubstituirDEscricao && linhasNaTabelaDeTrabalho() == static_cast<qint64>(linhas.size())) {
        try {
            // False here means a cancel, not a failure, so the pass ends instead of trying row by
            // row. Leaving without the commit keeps the stored trial balance.
            if (!copiarDaTabelaDeTrabalho(linhas, mensal))
                return false;
            gravado = true;
        } catch (const EKVError &) {
            // What the copy wrote before it failed goes, so the rows are written afresh.
            del->ExecSQL(u"apagar o balancete gravado"_s);
            gravado = false;
        }
    }
    if (!gravado && !gravarLinhaALinha(linhas, mensal))
        return false;
    tx.Commit();
    // The rows stored with a description the import shortened (not those the chart's replaced).
    m_descricoesCortadas = static_cast<int>(std::count_if(linhas.begin(), linhas.end(), [this](const TLinhaTMP &l) {
        return l.DescricaoCortada && !(m_opcoes.SubstituirDEscricao && noPlano(l.Conta));
    }));
    // This pass marks no rows, so it sends its end notice directly and has no alert to raise.
    notificar(TagFim(5));
    return true;
}

// Counts marked and unmarked rows alike; Passo5 compares the figure with the length of its list to
// decide whether copying by statement is possible.
qint64 TZQImportaBalancete::linhasNaTabelaDeTrabalho() const
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select count(*) from BalanceteTMP where OperadoraID = :pOperadoraID and Competencia = :pCompetencia"_s);
    q->SetParam(u"pOperadoraID"_s, m_operadoraID);
    q->SetParam(u"pCompetencia"_s, m_competencia);
    q->Open(u"contar as linhas do balancete importado"_s);
    return q->Eof() ? 0 : q->FieldValue(0).toLongLong();
}

bool TZQImportaBalancete::copiarDaTabelaDeTrabalho(const std::vector<TLinhaTMP> &linhas, bool mensal)
{
    // Both ends of the range are included, and each statement covers one stretch of keys. The keys
    // may have gaps where pass 3 deleted rows, which does no harm because the ends are taken from
    // rows that exist.
    const QString daTabela = u" from BalanceteTMP where OperadoraID = :pOperadoraID and Competencia = :pCompetencia "
                             "and BalanceteTMPID between :pDe and :pAte"_s;
    TKVQueryPtr ins = consultaDoDestino(
        mensal,
        u"insert into balancete_mensal (competencia_mensal_id, conta, descricao, saldo_inicial, debito, credito, "
        "saldo_final, quantidade_digito) select :pID, trim(Conta), Descricao, SaldoInicial, Debito, Credito, "
        "SaldoFinal, "
        "char_length(trim(Conta))"_s +
            daTabela,
        u"insert into Balancete (ID_Operadora, ID_Trimestre, ID_Conta, Descricao, Saldo_Anterior, Debito, Credito, "
        "Saldo_Final) select :pID_Operadora, :pID_Trimestre, trim(Conta), Descricao, SaldoInicial, Debito, Credito, "
        "SaldoFinal"_s +
            daTabela);
    ins->SetParam(u"pOperadoraID"_s, m_operadoraID);
    ins->SetParam(u"pCompetencia"_s, m_competencia);
    // About fifty ranges of keys, each followed by a progress report: the window stays
    // responsive and a cancel is seen soon, whatever the size of the trial balance.
    std::vector<qint64> chaves;
    chaves.reserve(linhas.size());
    for (const TLinhaTMP &l : linhas)
        chaves.push_back(l.ID);
    // The list is in account order, and the ranges need the keys in ascending order.
    std::sort(chaves.begin(), chaves.end());
    // 1234 rows give 24 per statement and 52 statements; fewer than 50 rows would give 0, which
    // the lower limit of 1 prevents, as the loop would not advance.
    const size_t porVez = std::max<size_t>(1, chaves.size() / 50);
    for (size_t de = 0; de < chaves.size(); de += porVez) {
        const size_t ate = std::min(chaves.size(), de + porVez);
        ins->SetParam(u"pDe"_s, chaves[de]);
        ins->SetParam(u"pAte"_s, chaves[ate - 1]);
        ins->ExecSQL(u"gravar o balancete importado"_s);
        // A different count means the table has more or fewer rows in this range than the passes
        // kept. The exception is caught in Passo5, which deletes what was copied and writes the
        // rows from memory.
        if (ins->RowsAffected() != static_cast<int>(ate - de))
            throw EKVError(u"O balancete importado mudou durante a gravação."_s);
        SubjectInfo().Position = static_cast<int>(ate);
        NotifyObservers();
        if (cancelado())
            return false;
    }
    return true;
}

bool TZQImportaBalancete::gravarLinhaALinha(const std::vector<TLinhaTMP> &linhas, bool mensal)
{
    TKVQueryPtr ins = consultaDoDestino(
        mensal,
        u"insert into balancete_mensal (competencia_mensal_id, conta, descricao, saldo_inicial, debito, credito, "
        "saldo_final, quantidade_digito) values (:pID, :pConta, :pDescricao, :pSaldoInicial, :pDebito, :pCredito, "
        ":pSaldoFinal, :pQuantidadeDigito)"_s,
        u"insert into Balancete (ID_Operadora, ID_Trimestre, ID_Conta, Descricao, Saldo_Anterior, Debito, Credito, "
        "Saldo_Final) values (:pID_Operadora, :pID_Trimestre, :pConta, :pDescricao, :pSaldoInicial, :pDebito, "
        ":pCredito, :pSaldoFinal)"_s);
    for (size_t i = 0; i < linhas.size(); ++i) {
        // Reported before the row is written, so a cancel stops ahead of it.
        SubjectInfo().Position = static_cast<int>(i + 1);
        NotifyObservers();
        if (cancelado())
            return false;
        const TLinhaTMP &l = linhas[i];
        // The chart's text replaces the imported one only with the option on and the account in
        // the chart; otherwise the row keeps its own description instead of receiving an empty
        // one.
        const QString descricao = m_opcoes.SubstituirDEscricao && noPlano(l.Conta) ? descricaoPadrao(l.Conta)
                                                                                   : l.Descricao;
        ins->SetParam(u"pConta"_s, l.Conta);
        ins->SetParam(u"pDescricao"_s, descricao);
        ins->SetParam(u"pSaldoInicial"_s, l.SaldoInicial.ToDecimalText(2));
        ins->SetParam(u"pDebito"_s, l.Debito.ToDecimalText(2));
        ins->SetParam(u"pCredito"_s, l.Credito.ToDecimalText(2));
        ins->SetParam(u"pSaldoFinal"_s, l.SaldoFinal.ToDecimalText(2));
        // Only the monthly statement has this parameter. It is the same number the copying
        // statement gets from char_length.
        if (mensal)
            ins->SetParam(u"pQuantidadeDigito"_s, static_cast<int>(l.Conta.size()));
        try {
            ins->ExecSQL(u"gravar a conta %1 no balancete"_s.arg(l.Conta));
        } catch (const EKVError &e) {
            // Raised again with the operator, period, account and description added, so the user
            // learns which row the database refused; the original message closes the text.
            throw EKVError(u"Error ao tentar salvar lançamento no banco de dados"_s + nl() + u"ID_Operadora: "_s +
                           m_operadoraID + nl() + u"id_trimestre: "_s + m_competencia + nl() + u"Conta: "_s + l.Conta +
                           u": "_s + descricao + nl(2) + u"Erro:"_s + e.message());
        }
    }
    return true;
}

// ---------------------------------------------------------------- stored quarter

bool TZQImportaBalancete::CarregarBalanceteTMPComBalancete()
{
    // The cached rows describe the table as it was, so the next pass that asks for them must read
    // it again.
    m_linhasLidas = false;
    TKVTransaction tx;
    KVData::CreateQuery(u"Delete From BalanceteTMP"_s)->ExecSQL(u"esvaziar o balancete importado"_s);
    // The stored rows as they are (an empty amount as 0), numbered on from the work table's last key.
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into BalanceteTMP (BalanceteTMPID, OperadoraID, Competencia, Conta, Descricao, SaldoInicial, Debito, "
        "Credito, SaldoFinal) select cast(:pPrimeiro as integer) + row_number() over () - 1, :pOperadoraID, "
        ":pCompetencia, "
        "ID_Conta, Descricao, coalesce(Saldo_Anterior, 0), coalesce(Debito, 0), coalesce(Credito, 0), "
        "coalesce(Saldo_Final, 0) from Balancete "
        "where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"_s);
    ins->SetParam(u"pPrimeiro"_s, KVData::GetNextId(u"BalanceteTMP"_s, u"BalanceteTMPID"_s));
    ins->SetParam(u"pOperadoraID"_s, m_operadoraID);
    ins->SetParam(u"pCompetencia"_s, m_competencia);
    ins->SetParam(u"pID_Operadora"_s, m_operadoraID);
    ins->SetParam(u"pID_Trimestre"_s, m_competencia);
    ins->ExecSQL(u"copiar o balancete gravado para o balancete importado"_s);
    tx.Commit();
    // After the commit, as in pass 1, because it is meant to meet the rows the delete above left
    // behind.
    recolherSubstituidas();
    return true;
}
