/*
 * Presents the PESL movement as an in-memory table with one line per catalogue code, plus group
 * totals and separators, and one value column per month. The constructor picks the database table,
 * and VerificarSeExisteAnoMes then fills FslMeses, whose order ties everything together:
 * FslMeses[0], the newest month, is column valor1. The fields, the grid, the load and the save all
 * rely on that position, so the month list has to be ready before them. CarregarDados lays out the
 * lines and fills them, AplicarFormula carries balances from month to month, and SalvarDados
 * writes the table back by identifier.
 */
#include "periods/pesl/movimentacao_pesl.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_amount.h"
#include "framework/net/kv_net_settings.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"

#include <QHash>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kIdentificador = u"Identificador"_s;
const QString kCodigo = u"Codigo"_s;
const QString kLinhaSeparadora = u"LINEBREAK"_s;
// Both marker codes lie outside the catalogue codes read here (0 and 29 to 79), so a total or
// separator line cannot be taken for a movement. Zero would not do, being a real code.
constexpr int kCodigoTotalGrupo = -1;
constexpr int kCodigoSeparador = 99;

QString campoValor(qsizetype mes) { return u"valor%1"_s.arg(mes); }

// The month columns the table has: valor1, valor2, ... up to the first missing one.
int colunasDeMes(const TKVDataSet &ds)
{
    int n = 0;
    while (ds.FieldIndex(campoValor(n + 1)) >= 0)
        ++n;
    return n;
}

// Walks to a line by its number counted from 0, so 0 stays on the first line. Numbers from
// linhasPorIdentificador hold only while no line is added, removed or reordered.
void irPara(TKVMemTable &ds, int registro)
{
    ds.First();
    for (int i = 0; i < registro; ++i)
        ds.Next();
}

// A value being typed is kept before the lines are walked (moving drops an unposted edit).
void postarEdicao(TKVMemTable &ds)
{
    if (ds.State() == TKVDataSetState::Edit || ds.State() == TKVDataSetState::Insert)
        ds.Post();
}

// Record numbers of the lines by identifier, each identifier at its first line.
QHash<QString, int> linhasPorIdentificador(TKVMemTable &ds)
{
    // The walk leaves the cursor at the end of the table; the caller has to put it back.
    QHash<QString, int> linhas;
    int registro = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++registro)
        linhas.insert(ds.FieldByName(kIdentificador).toString(), registro);
    return linhas;
}

// An exact amount written in the field's own kind: an amount field holds it, any other
// its decimal text.
QVariant comoCampo(const TKVDataSet &ds, int campo, const TKVCurrency &valor)
{
    // A data set that is not an in-memory table has no field definitions to ask here, so it gets
    // the text with two decimals.
    const auto *tabela = dynamic_cast<const TKVMemTable *>(&ds);
    const bool montante = tabela && tabela->FieldDefs().at(static_cast<size_t>(campo)).type == TKVDataType::Currency;
    return montante ? KVDataAmount::ToVariant(valor) : QVariant(valor.ToDecimalText(2));
}

// Sets one field of the current record, putting an in-memory table in edit state for it.
void gravarCampo(TKVDataSet &ds, const QString &campo, const QVariant &valor)
{
    auto *tabela = dynamic_cast<TKVMemTable *>(&ds);
    // A record already being edited is left open for whoever started the edit. Posting it here
    // would end the user's typing in the middle of a change.
    const bool editar = tabela && tabela->State() == TKVDataSetState::Browse;
    if (editar)
        tabela->Edit();
    ds.SetFieldByName(campo, valor);
    if (editar)
        tabela->Post();
}

TKVCurrency valorDe(const TKVDataSet &ds, const QString &campo)
{
    return KVEntityAmount::FromVariant(ds.FieldByName(campo));
}

// Called for the codes that open a group: 29, 33, 47 and, through the default branch, 65. From
// 2019 the captions of 47 and 65 lose "(Preestabelecido)"; the other two stay the same.
QString legendaDoGrupo(int codigo, bool desde2019)
{
    switch (codigo) {
    case 29:
        return u"Total pago no mês (-) (Preestabelecido) (Valor de evento bruto)"_s;
    case 33:
        return u"Total dos novos avisos reconhecidos no mês (+) (Preestabelecido)"_s;
    case 47:
        return desde2019 ? u"Total de baixa por glosa reconhecidas no mês (-)"_s
                         : u"Total de baixa por glosa reconhecidas no mês (-) (Preestabelecido)"_s;
    default:
        return desde2019 ? u"Total de outras recuperações reconhecidas no mês"_s
                         : u"Total de outras recuperações reconhecidas no mês (Preestabelecido)"_s;
    }
}

// The month columns are not set, so a new line starts without values until CarregarDados or the
// user supplies them.
void incluirLinha(TKVMemTable &ds, int codigo, const QString &identificador, const QString &descricao)
{
    ds.Append();
    ds.SetFieldByName(kCodigo, codigo);
    ds.SetFieldByName(kIdentificador, identificador);
    ds.SetFieldByName(u"Descricao"_s, descricao);
    ds.Post();
}

QString enderecoSuporteANS()
{
    const QString endereco = KVString::Trim(KVNetSettings::Value(TMovimentacaoPESL::SuporteANSSetting));
    // Without the setting the sentence still names whom to contact.
    return endereco.isEmpty() ? u"ANS"_s : endereco;
}

TKVQueryPtr catalogoDoAno(const QString &ano)
{
    // The order by code matters to CarregarDescricao, which places a group total just before the
    // code that opens the group and a separator just after the code that ends a block.
    TKVQueryPtr q = KVData::CreateQuery(u"select Codigo, Identificador, Descricao from MovimentacaoDIOPS"_s
                                        u" where Ano = :pAno and (codigo = 0 or (codigo > 28 and codigo < 80))"_s
                                        u" order by codigo"_s);
    q->SetParam(u"pAno"_s, ano);
    q->Open(u"ler o catálogo de movimentações de %1"_s.arg(ano));
    return q;
}

} // namespace

// Quarters are compared as text, which works because YYYYQQ has a fixed width: "201604" sorts
// before "201701" and selects the 2016 table. FNomeTabela is computed from m_trimestreID, so the
// class must declare m_trimestreID first. The name is joined into SQL text later and is therefore
// taken from the two table constants.
TMovimentacaoPESL::TMovimentacaoPESL(const QString &TrimestreID)
    : m_trimestreID(KVString::Trim(TrimestreID).isEmpty() ? u"201601"_s
                                                          : TZQCompetenciaBase::ExcluirBarra(TrimestreID)),
      FNomeTabela(m_trimestreID < u"201701" ? TMovPESLLancamentoDAL::TabelaLayout2016
                                            : TMovPESLLancamentoDAL::TabelaLayout2017)
{
}

TKVMemTable &TMovimentacaoPESL::dataSet() const
{
    // Raises a readable error instead of following a null pointer. SalvarDados tests the pointer
    // itself, because there a missing table just means nothing to save.
    if (!m_dataSet)
        throw EKVError(u"A tabela da movimentação PESL não foi informada."_s);
    return *m_dataSet;
}

void TMovimentacaoPESL::CriarCampos(TKVMemTable &DataSet) const { CriarCamposDosMeses(DataSet, FslMeses.size()); }

// Three months give valor1, valor2 and valor3. CarregarDados raises when the table has fewer month
// columns than FslMeses has entries, so both must come from the same month list.
void TMovimentacaoPESL::CriarCamposDosMeses(TKVMemTable &DataSet, qsizetype meses)
{
    DataSet.AddField(kCodigo, TKVDataType::Integer);
    DataSet.AddField(u"Descricao"_s, TKVDataType::String, 180);
    DataSet.AddField(kIdentificador, TKVDataType::String, 50);
    DataSet.AddField(u"AnoMes"_s, TKVDataType::String, 6);
    for (qsizetype mes = 1; mes <= meses; ++mes)
        DataSet.AddField(campoValor(mes), TKVDataType::Currency);
}

// Gives each month of the period its set of empty rows, one per catalogue identifier, so that
// later saves mostly update. Without months there is nothing to prepare and the table is left
// alone.
void TMovimentacaoPESL::VerificarSeExisteAnoMes()
{
    TMovPESLLancamentoDAL().GetSLAnoMes(FslMeses);
    if (FslMeses.isEmpty())
        return;
    QStringList identificadores;
    for (TKVQueryPtr q = catalogoDoAno(m_trimestreID.left(4)); !q->Eof(); q->Next())
        identificadores << q->FieldByName(kIdentificador).toString();

    const QString operadora = QuadroValor::OperadoraAtual();
    // One query collects the months that already have rows. A single row is enough for a month to
    // be skipped below, so stored values are never touched or doubled here.
    QSet<QString> comLinhas;
    {
        TKVQueryPtr q = KVData::CreateQuery(u"select distinct AnoMes from "_s + FNomeTabela +
                                            u" where ID_Operadora = :pID_Operadora"_s);
        q->SetParam(u"pID_Operadora"_s, operadora);
        q->Open(u"ler os meses da movimentação PESL"_s);
        for (; !q->Eof(); q->Next())
            comLinhas.insert(q->FieldValue(0).toString());
    }
    TKVTransaction tx;
    TMovPESLInclusao inclusao(FNomeTabela);
    // The key is fetched once and counted on locally: from 500, two missing months with three
    // identifiers each take 500 to 505.
    qint64 id = KVData::GetNextId(FNomeTabela, FNomeTabela + u"ID"_s);
    for (const QString &mes : std::as_const(FslMeses)) {
        if (comLinhas.contains(mes))
            continue;
        for (const QString &identificador : std::as_const(identificadores))
            inclusao.Incluir(id++, operadora, mes, identificador);
    }
    tx.Commit();
}

TMovimentacaoPESLGrid
TMovimentacaoPESLGrid::PorMes(const QStringList &meses, int larguraDescricao, const QString &campoDoMes)
{
    // The third value of each column is the index of its band: 0 for the identifier, 1 for code
    // and description, 2 for the months. Adding or moving a band means renumbering the columns.
    // The month at position 0 gets the field number 1, in step with the valor columns.
    TMovimentacaoPESLGrid grid;
    grid.Bands.append({QString(), false});
    grid.Columns.append({kIdentificador, kIdentificador, 0, 0, Qt::AlignLeft});
    grid.Bands.append({QString(), true});
    grid.Columns.append({u"Código"_s, kCodigo, 1, 0, Qt::AlignLeft});
    grid.Columns.append({u"Descrição"_s, u"Descricao"_s, 1, larguraDescricao, Qt::AlignLeft});
    grid.Bands.append({QString(), true});
    for (qsizetype mes = 0; mes < meses.size(); ++mes)
        grid.Columns.append({TCompetenciaMensal::GetAnoENomeMes(meses[mes]),
                             campoDoMes + QString::number(mes + 1),
                             2,
                             100,
                             Qt::AlignHCenter});
    grid.BandHeadersVisible = false;
    return grid;
}

// Ignores case and outer blanks, so "valor1" finds the column that MontarGrid names "Valor1". An
// unknown name gives -1, while a grid without columns, as before MontarGrid, raises.
int TMovimentacaoPESLGrid::IndiceDaColuna(const QString &campo) const
{
    if (Columns.isEmpty())
        throw EKVError(u"A grid não possui colunas"_s);
    for (qsizetype i = 0; i < Columns.size(); ++i)
        if (Columns[i].FieldName.compare(campo.trimmed(), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void TMovimentacaoPESL::MontarGrid() { m_grid = TMovimentacaoPESLGrid::PorMes(FslMeses, 600, u"Valor"_s); }

int TMovimentacaoPESL::GetIndexColumn(const QString &ColumnName) const { return m_grid.IndiceDaColuna(ColumnName); }

// Codes 0 and 62 get a suffix, while 61 has a term replaced inside the text and stays unchanged
// when the term does not occur in it.
QString TMovimentacaoPESL::GetComplementoDescricao(int Codigo, const QString &Descricao)
{
    switch (Codigo) {
    case 0:
        return Descricao + u" (Preestabelecido) (Valor de evento bruto)"_s;
    case 61:
        return QString(Descricao).replace(u"pós-pagamento"_s, u"pós estabelecido"_s);
    case 62:
        return Descricao + u" (Preestabelecido e Pós estabelecido)"_s;
    default:
        return Descricao;
    }
}

void TMovimentacaoPESL::CarregarDescricao()
{
    TKVMemTable &ds = dataSet();
    ds.Open();
    ds.ClearRecords();
    // The catalogue year is capped at 2019 by comparing text: "2018" stays "2018" and "2023"
    // becomes "2019".
    const QString ano = std::min(m_trimestreID.left(4), u"2019"_s);
    const bool desde2019 = QuadroValor::TrimestreAtual() >= u"201901";
    // The quarters of 2016 also get a separator after code 60; from 201701 on, codes 60 and below
    // have none.
    const QList<int> separadosDepois = m_trimestreID < u"201701" ? QList<int>{60, 61, 62, 63, 78}
                                                                 : QList<int>{61, 62, 63, 78};
    int grupo = 0;
    for (TKVQueryPtr q = catalogoDoAno(ano); !q->Eof(); q->Next()) {
        const int codigo = q->FieldByName(kCodigo).toInt();
        // Totals are numbered in the order their groups appear. With all four codes present, 29,
        // 33, 47 and 65 open TOTALGRUPO1 to TOTALGRUPO4; in a catalogue without 29, code 33 opens
        // TOTALGRUPO1. AplicarFormula and the stored rows refer to these names, so changing the
        // codes here changes what they mean there.
        if (codigo == 29 || codigo == 33 || codigo == 47 || codigo == 65)
            incluirLinha(ds, kCodigoTotalGrupo, u"TOTALGRUPO%1"_s.arg(++grupo), legendaDoGrupo(codigo, desde2019));
        incluirLinha(ds,
                     codigo,
                     q->FieldByName(kIdentificador).toString(),
                     GetComplementoDescricao(codigo, q->FieldByName(u"Descricao"_s).toString()));
        if (separadosDepois.contains(codigo))
            incluirLinha(ds, kCodigoSeparador, kLinhaSeparadora, QString());
    }
    ds.First();
}

void TMovimentacaoPESL::CarregarDados()
{
    CarregarDescricao();
    TKVMemTable &ds = dataSet();
    TKVQueryPtr q = KVData::CreateQuery(u"Select Valor, Identificador from "_s + FNomeTabela +
                                        u" where AnoMes = :pAnoMes and ID_Operadora = :pID_Operadora"_s);
    for (qsizetype mes = 0; mes < FslMeses.size(); ++mes) {
        q->SetParam(u"pAnoMes"_s, FslMeses[mes]);
        q->SetParam(u"pID_Operadora"_s, QuadroValor::OperadoraAtual());
        q->Open(u"ler a movimentação PESL do mês %1"_s.arg(FslMeses[mes]));
        // Each month is read once into a map and matched to the lines by identifier, which also
        // brings back the totals that SalvarDados stored. A line without a stored row keeps its
        // empty cell.
        QHash<QString, QVariant> armazenados;
        for (; !q->Eof(); q->Next())
            armazenados.insert(q->FieldValue(1).toString(), q->FieldValue(0));
        q->Close();
        const QString campo = campoValor(mes + 1);
        const int indice = ds.FieldIndexOrRaise(campo);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const auto achado = armazenados.constFind(ds.FieldByName(kIdentificador).toString());
            if (achado == armazenados.cend())
                continue;
            // A stored null stays an empty cell and does not become 0, so the difference between
            // "not filled" and zero survives a load and a save.
            const QVariant valor = achado->isNull() ? QVariant()
                                                    : comoCampo(ds, indice, QuadroValor::FromField(achado.value()));
            gravarCampo(ds, campo, valor);
        }
    }
    ds.First();
}

// Writes an explicit zero, not an empty value, into every month of every line, totals and
// separators included. The database keeps the old values until SalvarDados runs.
void TMovimentacaoPESL::ZerarValores()
{
    TKVMemTable &ds = dataSet();
    const int meses = colunasDeMes(ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        for (int mes = 1; mes <= meses; ++mes)
            ds.SetFieldByName(campoValor(mes), comoCampo(ds, ds.FieldIndex(campoValor(mes)), TKVCurrency()));
        ds.Post();
    }
    ds.First();
}

void TMovimentacaoPESL::ConfigurarSinal(TKVDataSet &DataSet, const QString &FieldName)
{
    const int codigo = DataSet.FieldByName(kCodigo).toInt();
    const TKVCurrency valor = valorDe(DataSet, FieldName);
    // Codes 29 to 32 are reductions and must be negative: 150 typed becomes -150. Zero and
    // negative amounts are left alone, so repeating the call does not flip the sign back.
    if (codigo >= 29 && codigo <= 32 && valor > TKVCurrency())
        gravarCampo(DataSet, FieldName, comoCampo(DataSet, DataSet.FieldIndexOrRaise(FieldName), -valor));
}

void TMovimentacaoPESL::AplicarFormula(const QString &FieldName, TKVMemTable &DataSet)
{
    postarEdicao(DataSet);
    const int posicao = DataSet.RecNo();
    const QHash<QString, int> linhas = linhasPorIdentificador(DataSet);
    // A line the layout does not have counts as zero, which lets one formula serve the different
    // catalogues. Each read moves the cursor.
    const auto valor = [&](const QString &identificador, const QString &campo) {
        if (!linhas.contains(identificador))
            return TKVCurrency();
        irPara(DataSet, linhas.value(identificador));
        return valorDe(DataSet, campo);
    };
    const auto definir = [&](const QString &identificador, const QString &campo, const TKVCurrency &novo) {
        if (!linhas.contains(identificador))
            return;
        irPara(DataSet, linhas.value(identificador));
        gravarCampo(DataSet, campo, comoCampo(DataSet, DataSet.FieldIndexOrRaise(campo), novo));
    };
    // The closing balance is computed for the FieldName column alone, while the opening balances
    // are refreshed for all months but the oldest. As higher column numbers are older months, a
    // change in valor3 reaches valor1 by applying the formula to valor3, then valor2, then valor1.
    const QString saldoFinal = u"SL_PSL"_s;
    const QString posPagamento = u"SF_PSL_POS-PAGAMENTO"_s;
    const QString saldoInicial = u"SI_MES"_s;
    // All parts are added, so reductions must already be negative: 1000 - 300 + 500 - 100 + 50
    // closes at 1150. The group totals are read as they stand and have to be up to date
    // beforehand. The next month then opens with 1150 - 50 = 1100, the closing balance without the
    // post-payment part.
    if (linhas.contains(saldoFinal))
        definir(saldoFinal,
                FieldName,
                valor(saldoInicial, FieldName) + valor(u"TOTALGRUPO1"_s, FieldName) +
                    valor(u"TOTALGRUPO2"_s, FieldName) + valor(u"TOTALGRUPO3"_s, FieldName) +
                    valor(posPagamento, FieldName));
    // Each month opens with the balance the month before it closed with.
    for (int mes = colunasDeMes(DataSet); mes >= 2; --mes)
        definir(saldoInicial,
                campoValor(mes - 1),
                valor(saldoFinal, campoValor(mes)) - valor(posPagamento, campoValor(mes)));
    // Returns to the line the user was on; a negative record number falls back to the first line.
    irPara(DataSet, std::max(posicao, 0));
}

// Returns true as well when there is no open table. Otherwise it updates the rows that exist and
// inserts the missing ones, with all months under one commit; failures come out as exceptions, not
// as false.
bool TMovimentacaoPESL::SalvarDados()
{
    if (!m_dataSet || !m_dataSet->Active())
        return true;
    TKVMemTable &ds = *m_dataSet;
    postarEdicao(ds);
    const int posicao = ds.RecNo();
    const QString chave = FNomeTabela + u"ID"_s;
    const QString operadora = QuadroValor::OperadoraAtual();
    TKVTransaction tx;
    TKVQueryPtr existentes = KVData::CreateQuery(u"select "_s + chave + u", Identificador from "_s + FNomeTabela +
                                                 u" where ID_Operadora = :pID_Operadora and AnoMes = :pAnoMes"_s);
    TKVQueryPtr upd = KVData::CreateQuery(u"update "_s + FNomeTabela + u" set Valor = :pValor where "_s + chave +
                                          u" = :pID"_s);
    TMovPESLInclusao inclusao(FNomeTabela);
    for (qsizetype mes = 0; mes < FslMeses.size(); ++mes) {
        const QString anoMes = FslMeses[mes];
        existentes->SetParam(u"pID_Operadora"_s, operadora);
        existentes->SetParam(u"pAnoMes"_s, anoMes);
        existentes->Open(u"ler a movimentação PESL do mês %1"_s.arg(anoMes));
        // Row keys of this month by identifier, rebuilt for each month because the same
        // identifiers recur in every one.
        QHash<QString, qint64> chaves;
        for (; !existentes->Eof(); existentes->Next())
            chaves.insert(existentes->FieldValue(1).toString(), existentes->FieldValue(0).toLongLong());
        existentes->Close();
        const QString campo = campoValor(mes + 1);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString identificador = ds.FieldByName(kIdentificador).toString();
            const QVariant celula = ds.FieldByName(campo);
            // An empty cell is stored as null; an amount goes out as text with two decimals.
            const QVariant valor = celula.isNull() ? QVariant() : QVariant(valorDe(ds, campo).ToDecimalText(2));
            // Separator lines share one identifier: the first writes the row, the others find it.
            if (const auto achada = chaves.constFind(identificador); achada != chaves.cend()) {
                upd->SetParam(u"pValor"_s, valor);
                upd->SetParam(u"pID"_s, achada.value());
                upd->ExecSQL(u"gravar a linha %1 do mês %2 da movimentação PESL"_s.arg(identificador, anoMes));
                continue;
            }
            // Remembering the new key is what keeps one row per identifier: of five separator
            // lines in a month not yet stored, the first inserts and the other four update that
            // row.
            const qint64 id = KVData::GetNextId(FNomeTabela, chave);
            inclusao.Incluir(id, operadora, anoMes, identificador, valor);
            chaves.insert(identificador, id);
        }
    }
    tx.Commit();
    irPara(ds, std::max(posicao, 0));
    return true;
}

// Passes when the switch is on. MsgErro is written just on failure and otherwise keeps its former
// text, so it should be read only after a false result; the two checks below behave alike.
bool TMovimentacaoPESL::ValidarOutrasFormasPagamento(bool OutrasFormasPagamento, QString &MsgErro)
{
    if (OutrasFormasPagamento)
        return true;
    MsgErro =
        u"A ANS esta rejeitando o XML Financeiro preenchido sem os valores de: "_s +
        u"Eventos - Outras Formas de Pagamento. Caso a operadora discorde da validação da ANS, deverá enviar o "_s +
        u"XML e após o não aceite deste pela ANS entrar em contato com a "_s + enderecoSuporteANS() +
        u" procedendo com a reclamação. "_s + u"Lembramos que o manual de preenchimento engloba estes valores "_s;
    return false;
}

bool TMovimentacaoPESL::ValidarOutrasRecCop(bool OutrasRecCop, QString &MsgErro)
{
    if (OutrasRecCop)
        return true;
    MsgErro = u"A ANS esta rejeitando o XML Financeiro preenchido sem os valores "_s + u"de "_s +
              u"\"Coparticipações\""_s +
              u". Caso a operadora discorde da validação da ANS, deverá enviar o XML e após o "_s +
              u"não aceite deste pela ANS entrar em contato com a "_s + enderecoSuporteANS() +
              u" procedendo com a reclamação."_s + u" Lembramos que o manual de preenchimento engloba estes valores."_s;
    return false;
}

// The test runs the other way round from the two above: here the switch being on is what produces
// the message.
bool TMovimentacaoPESL::ValidarRessarcimentoSUS(bool RessarcimentoSUS, QString &MsgErro)
{
    if (!RessarcimentoSUS)
        return true;
    MsgErro = u"A ANS esta rejeitando o XML Financeiro preenchido com os valores SUS. "_s +
              u"Caso a operadora discorde da validação da ANS, deverá enviar o XML e após o não aceite deste pela ANS"_s
              u" entrar em contato com a "_s +
              enderecoSuporteANS() +
              u" procedendo com a reclamação. Lembramos que o manual de preenchimento não engloba os valores do SUS."_s;
    return false;
}
