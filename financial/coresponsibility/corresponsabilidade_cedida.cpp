/*
 * Keeps a quarter's monthly values in step between a database table and an in-memory table that
 * the view supplies. VerificarSeExisteAnoMes has to run first, because it fills the month list on
 * which the fields, the grid, loading, zeroing and saving all depend. SetDataSet must precede the
 * methods that use the view's table. CarregarDados then lays out the lines from the catalogue and
 * fills in stored values, and SalvarDados takes them back. Two links hold this together: the
 * identifier joins a line to its stored row, and a month's position in the list selects its value
 * field.
 */
#include "financial/coresponsibility/corresponsabilidade_cedida.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString kTabelaCorrespCedida = u"CorrespCedida"_s;
const QString kCampoIdentificador = u"Identificador"_s;
const QString kCampoCodigo = u"Codigo"_s;
const QString kCampoDescricao = u"Descricao"_s;
// Both marker codes lie outside the catalogue codes that are loaded (0 and 29 to 78), so a total
// or separator line cannot be mistaken for a movement.
constexpr int kCodigoGrupo = -1;
constexpr int kCodigoQuebra = 99;

// Fields count from 1 and the month list from 0, so callers working with a list index add 1:
// FslMeses[0] is held in valor1.
QString campoDoMes(qsizetype mes) { return u"valor%1"_s.arg(mes); }

void incluirLinhaCedida(TKVMemTable &ds, int codigo, const QString &identificador, const QString &descricao)
{
    ds.Append();
    ds.SetFieldByName(kCampoCodigo, codigo);
    ds.SetFieldByName(kCampoIdentificador, identificador);
    ds.SetFieldByName(kCampoDescricao, descricao);
    ds.Post();
}

// Moves a pending edit into the table before a loop starts to change records, so that what the
// user was typing takes part in the loop.
void postarSeEditando(TKVMemTable &ds)
{
    if (ds.State() == TKVDataSetState::Edit || ds.State() == TKVDataSetState::Insert)
        ds.Post();
}

} // namespace

// The quarter is compared as text further on, which works because the year comes first and the
// length is fixed: "201604" < "201701".
TCorresponsabilidadeCedida::TCorresponsabilidadeCedida(const QString &TrimestreID)
    : m_trimestreID(KVString::Trim(TrimestreID).isEmpty() ? u"201601"_s
                                                          : TZQCompetenciaBase::ExcluirBarra(TrimestreID)),
      FNomeTabela(kTabelaCorrespCedida)
{
}

TKVMemTable &TCorresponsabilidadeCedida::dataSet() const
{
    // Methods that must have a table go through here and raise without one; SalvarDados tests the
    // pointer itself and returns quietly.
    if (!m_dataSet)
        throw EKVError(u"A tabela da corresponsabilidade cedida não foi informada."_s);
    return *m_dataSet;
}

QString TCorresponsabilidadeCedida::AnoLayout(const QString &TrimestreID)
{
    // Quarter 202103 gives "2019" and 202201 gives "2022". VerificarSeExisteAnoMes does not use
    // this mapping; it reads the catalogue of the quarter's own year.
    const QString ano = TrimestreID.left(4);
    return ano == u"2020"_s || ano == u"2021"_s ? u"2019"_s : ano;
}

QString TCorresponsabilidadeCedida::DescricaoGrupo(int Codigo, const QString &TrimestreID)
{
    // The wording follows the quarter itself, not the layout year. The codes are those before
    // which CarregarTemplateDoAno adds a total line; any other code gets the fallback text.
    if (TrimestreID >= u"201901"_s) {
        switch (Codigo) {
        case 33:
            return u"Total de contraprestações de corresponsabilidade cedida em preço pós-estabelecido"_s;
        case 47:
            return u"Total de baixa por glosa reconhecidas no mês (-)"_s;
        case 65:
            return u"Total de outras recuperações reconhecidas no mês"_s;
        default:
            break;
        }
    } else {
        switch (Codigo) {
        case 29:
            return u"Total pago no mês (-) (Preestabelecido) (Valor de evento bruto)"_s;
        case 33:
            return u"Total dos novos avisos reconhecidos no mês (+) (Preestabelecido)"_s;
        case 47:
            return u"Total de baixa por glosa reconhecidas no mês (-) (Preestabelecido)"_s;
        case 65:
            return u"Total de outras recuperações reconhecidas no mês (Preestabelecido)"_s;
        default:
            break;
        }
    }
    return u"Código %1 não tem descrição para totalizador"_s.arg(Codigo);
}

void TCorresponsabilidadeCedida::CriarCampos(TKVMemTable &DataSet) const
{
    // The number of value fields is fixed by the month list at this moment; with the list still
    // empty no month would have a field.
    TMovimentacaoPESL::CriarCamposDosMeses(DataSet, FslMeses.size());
}

void TCorresponsabilidadeCedida::VerificarSeExisteAnoMes()
{
    TMovPESLLancamentoDAL().GetSLAnoMesCorrespCedida(FslMeses);
    if (FslMeses.isEmpty())
        return;
    const QString operadora = QuadroValor::OperadoraAtual();
    // A single row is enough for a month to count as present, so a month with part of its
    // identifiers is not completed here.
    QSet<QString> mesesComLinhas;
    {
        TKVQueryPtr q = KVData::CreateQuery(
            u"select distinct AnoMes from CorrespCedida where ID_Operadora = :pID_Operadora"_s);
        q->SetParam(u"pID_Operadora"_s, operadora);
        q->Open(u"ler os meses da corresponsabilidade cedida"_s);
        for (; !q->Eof(); q->Next())
            mesesComLinhas.insert(q->FieldValue(0).toString());
    }
    QStringList mesesSemLinhas;
    for (const QString &mes : std::as_const(FslMeses))
        if (!mesesComLinhas.contains(mes))
            mesesSemLinhas << mes;
    // Each filing and each opening of the section passes here: when every month has its
    // rows (the usual case) nothing is read or written beyond the two look-ups above.
    if (mesesSemLinhas.isEmpty())
        return;
    // The range is wider than the one the grid shows, so some stored rows have no line. Loading
    // ignores them and saving leaves them untouched.
    QStringList identificadores;
    {
        TKVQueryPtr q = KVData::CreateQuery(u"Select Identificador from MovimentacaoDIOPS where ano = :pAno and "_s
                                            u"(codigo = 0 or (codigo > 28 and codigo < 80)) order by codigo"_s);
        q->SetParam(u"pAno"_s, m_trimestreID.left(4));
        q->Open(u"ler o catálogo de movimentações de %1"_s.arg(m_trimestreID.left(4)));
        for (; !q->Eof(); q->Next())
            identificadores << q->FieldValue(0).toString();
    }
    TKVTransaction transaction;
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into CorrespCedida (CorrespCedidaID, ID_Operadora, AnoMes, Identificador) "_s
        u"values (:pID, :pID_Operadora, :pAnoMes, :pIdentificador)"_s);
    // The next id is fetched once and counted up locally: starting at 1000, two months with three
    // identifiers each take 1000 to 1005. The insert names no Valor, so the new rows do not
    // receive an amount here.
    qint64 id = KVData::GetNextId(kTabelaCorrespCedida, u"CorrespCedidaID"_s);
    for (const QString &mes : std::as_const(mesesSemLinhas)) {
        for (const QString &identificador : std::as_const(identificadores)) {
            ins->SetParam(u"pID"_s, id++);
            ins->SetParam(u"pID_Operadora"_s, operadora);
            ins->SetParam(u"pAnoMes"_s, mes);
            ins->SetParam(u"pIdentificador"_s, identificador);
            ins->ExecSQL(u"incluir a linha %1 do mês %2 da corresponsabilidade cedida"_s.arg(identificador, mes));
        }
        // Observers are told once per month, while the transaction is still open, so the rows are
        // not yet committed at that point.
        NotifyObservers();
    }
    transaction.Commit();
}

void TCorresponsabilidadeCedida::MontarGrid()
{
    // The columns reflect the month list as it is now, so the grid has to be described again
    // whenever that list changes.
    m_grid = TCorresponsabilidadeCedidaGrid::PorMes(FslMeses, 650, u"valor"_s);
}

int TCorresponsabilidadeCedida::GetIndexColumn(const QString &ColumnName) const
{
    return m_grid.IndiceDaColuna(ColumnName);
}

QString TCorresponsabilidadeCedida::GetComplementoDescricao(int Codigo, const QString &Descricao)
{
    // Code 61 gets its own wording and skips the PESL rule, which handles every other code. The
    // replacement works on a copy, as the catalogue text is constant here.
    if (Codigo == 61)
        return QString(Descricao).replace(u"pós-pagamento"_s, u"pós estabelecido"_s, Qt::CaseInsensitive);
    return TMovimentacaoPESL::GetComplementoDescricao(Codigo, Descricao);
}

void TCorresponsabilidadeCedida::CarregarTemplateDoAno()
{
    // Lines are appended without clearing the table, so a second call would double them.
    // CarregarDados clears first for that reason.
    TKVMemTable &ds = dataSet();
    if (!ds.Active())
        ds.Open();
    const QString ano = AnoLayout(m_trimestreID);
    // Layouts before 2022 take codes 0 and 29 to 78; from 2022 on, 0 and 33 to 46. Quarter 202102
    // has layout year 2019 and so gets the longer range.
    TKVQueryPtr q = KVData::CreateQuery(
        u"Select Codigo, Identificador, descricao from MovimentacaoDIOPS where ano = :pAno and "_s +
        (ano < u"2022"_s ? u"(codigo = 0 or (codigo > 28 and codigo < 79))"_s
                         : u"(codigo = 0 or (codigo >= 33 and codigo <= 46))"_s) +
        u" order by codigo"_s);
    q->SetParam(u"pAno"_s, ano);
    q->Open(u"ler o catálogo de movimentações de %1"_s.arg(ano));
    // Separators go after these codes. Code 60 has one up to quarter 201604; the test uses the
    // quarter, not the layout year.
    const QList<int> quebras = m_trimestreID < u"201701"_s ? QList<int>{60, 61, 62, 63, 78}
                                                           : QList<int>{61, 62, 63, 78};
    // Groups are numbered as they occur, not by code. When codes 29, 33, 47 and 65 are all in the
    // catalogue, 33 opens TOTALGRUPO2; in a 2022 layout 33 is the sole group code in range and
    // opens TOTALGRUPO1.
    int grupo = 0;
    for (; !q->Eof(); q->Next()) {
        const int codigo = q->FieldValue(0).toInt();
        if (codigo == 29 || codigo == 33 || codigo == 47 || codigo == 65)
            incluirLinhaCedida(ds, kCodigoGrupo, u"TOTALGRUPO%1"_s.arg(++grupo), DescricaoGrupo(codigo, m_trimestreID));
        incluirLinhaCedida(
            ds, codigo, q->FieldValue(1).toString(), GetComplementoDescricao(codigo, q->FieldValue(2).toString()));
        if (quebras.contains(codigo))
            incluirLinhaCedida(ds, kCodigoQuebra, u"LINEBREAK"_s, QString());
    }
}

void TCorresponsabilidadeCedida::CarregarDados()
{
    TKVMemTable &ds = dataSet();
    if (!ds.Active())
        ds.Open();
    ds.ClearRecords();
    CarregarTemplateDoAno();
    TKVQueryPtr q = KVData::CreateQuery(u"Select Valor, Identificador from CorrespCedida"_s
                                        u" where AnoMes = :pAnoMes and ID_Operadora = :pID_Operadora"_s);
    for (qsizetype mes = 0; mes < FslMeses.size(); ++mes) {
        q->SetParam(u"pAnoMes"_s, FslMeses[mes]);
        q->SetParam(u"pID_Operadora"_s, QuadroValor::OperadoraAtual());
        q->Open(u"ler a corresponsabilidade cedida do mês %1"_s.arg(FslMeses[mes]));
        // The month's rows are gathered by identifier first, so the lines can be walked once per
        // month without a query for each. If an identifier occurred twice, the row read last would
        // win.
        QHash<QString, QVariant> armazenados;
        for (; !q->Eof(); q->Next())
            armazenados.insert(q->FieldValue(1).toString(), q->FieldValue(0));
        q->Close();
        const QString campo = campoDoMes(mes + 1);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const auto achado = armazenados.constFind(ds.FieldByName(kCampoIdentificador).toString());
            // Total and separator lines end up here, as their identifiers are not among the stored
            // ones, and so do catalogue lines for which the month has no row.
            if (achado == armazenados.cend())
                continue;
            ds.Edit();
            // A stored null stays an empty cell rather than becoming 0, so "not filled in" and
            // "zero" remain different on screen.
            ds.SetFieldByName(campo, achado->isNull() ? std::optional<TKVCurrency>() : QuadroValor::FromField(*achado));
            ds.Post();
        }
    }
    ds.First();
}

void TCorresponsabilidadeCedida::ZerarValores()
{
    TKVMemTable &ds = dataSet();
    // Changes the in-memory table alone, total and separator lines included; the database keeps
    // its values until SalvarDados runs.
    postarSeEditando(ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        for (qsizetype mes = 1; mes <= FslMeses.size(); ++mes)
            if (ds.FieldIndex(campoDoMes(mes)) >= 0)
                ds.SetFieldByName(campoDoMes(mes), TKVCurrency());
        ds.Post();
    }
    ds.First();
}

void TCorresponsabilidadeCedida::ConfigurarSinal(TKVDataSet &DataSet, const QString &FieldName)
{
    TMovimentacaoPESL::ConfigurarSinal(DataSet, FieldName);
}

int TCorresponsabilidadeCedida::SalvarDados()
{
    if (!m_dataSet || !m_dataSet->Active())
        return 0;
    TKVMemTable &ds = *m_dataSet;
    // Without this, the value still being typed would not be posted before the loop moves through
    // the lines.
    postarSeEditando(ds);
    const QString operadora = QuadroValor::OperadoraAtual();
    TKVTransaction transaction;
    TKVQueryPtr existentes = KVData::CreateQuery(u"select CorrespCedidaID, Identificador from CorrespCedida"_s
                                                 u" where id_operadora = :pID_Operadora And AnoMes = :pAnoMes"_s);
    TKVQueryPtr upd = KVData::CreateQuery(u"update CorrespCedida set Valor = :pValor where CorrespCedidaID = :pID"_s);
    for (qsizetype mes = 0; mes < FslMeses.size(); ++mes) {
        const QString &anoMes = FslMeses[mes];
        existentes->SetParam(u"pID_Operadora"_s, operadora);
        existentes->SetParam(u"pAnoMes"_s, anoMes);
        existentes->Open(u"ler a corresponsabilidade cedida do mês %1"_s.arg(anoMes));
        // Maps each identifier to its row's primary key for this month, which lets the update
        // address one exact row. The query is closed before it is reopened for the next month.
        QHash<QString, qint64> chaves;
        for (; !existentes->Eof(); existentes->Next())
            chaves.insert(existentes->FieldValue(1).toString(), existentes->FieldValue(0).toLongLong());
        existentes->Close();
        const QString campo = campoDoMes(mes + 1);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const auto achada = chaves.constFind(ds.FieldByName(kCampoIdentificador).toString());
            if (achada == chaves.cend())
                continue;
            const QVariant celula = ds.FieldByName(campo);
            // An empty cell is written back as null, the counterpart of the null test in
            // CarregarDados, so loading and saving do not turn blanks into zeros. Each matching
            // line is written, changed or not.
            upd->SetParam(u"pValor"_s,
                          celula.isNull() ? QVariant()
                                          : QVariant(KVEntityAmount::FromVariant(celula).ToDecimalText(2)));
            upd->SetParam(u"pID"_s, achada.value());
            upd->ExecSQL(u"gravar a linha %1 do mês %2 da corresponsabilidade cedida"_s.arg(achada.key(), anoMes));
        }
    }
    // Reached after all months are written; an exception on the way leaves before the commit, so a
    // quarter is not saved with some months new and others old.
    transaction.Commit();
    ds.First();
    return 0;
}

bool TCorresponsabilidadeCedida::ValidarOutrasFormasPagamento(bool OutrasFormasPagamento, QString &MsgErro)
{
    // This check and the two below pass straight through to the PESL movement, so both quadros
    // apply the same rule and show the same warning.
    return TMovimentacaoPESL::ValidarOutrasFormasPagamento(OutrasFormasPagamento, MsgErro);
}

bool TCorresponsabilidadeCedida::ValidarOutrasRecCop(bool OutrasRecCop, QString &MsgErro)
{
    return TMovimentacaoPESL::ValidarOutrasRecCop(OutrasRecCop, MsgErro);
}

bool TCorresponsabilidadeCedida::ValidarRessarcimentoSUS(bool RessarcimentoSUS, QString &MsgErro)
{
    return TMovimentacaoPESL::ValidarRessarcimentoSUS(RessarcimentoSUS, MsgErro);
}
