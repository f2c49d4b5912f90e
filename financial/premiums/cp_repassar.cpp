/*
 * Fills a table owned by the caller with the lines to pass on and their three monthly values,
 * totals them and writes the values back to CPRepassar. Dataset must be set, and given its fields
 * by CriarCampos, before loading, totalling or saving. CarregarTabela runs the whole load: lines
 * first, then the months, then the "TOTAL" row and its sums. After an edit, TotalizarGrid
 * refreshes the sums and Salvar stores the lines. These methods all move the current row of the
 * shared table.
 */
#include "financial/premiums/cp_repassar.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/premiums/premios_tabela.h"
#include "framework/data/kv_data.h"

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Entry i belongs to entry i of Meses(), in loading and in saving alike, so the two orders must
// stay the same.
const std::array<QString, 3> kCamposMes{u"VALORMES1"_s, u"VALORMES2"_s, u"VALORMES3"_s};
const QString kTotal = u"TOTAL"_s;

} // namespace

// The current operator and quarter are read once, at construction; a later change of either does
// not reach this object.
TCPRepassar::TCPRepassar() : TCPRepassar(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()) {}

TCPRepassar::TCPRepassar(const QString &operadora, const QString &trimestre)
    : m_operadora(operadora), m_trimestre(trimestre)
{
}

void TCPRepassar::CriarCampos(TKVMemTable &tabela)
{
    tabela.Clear();
    tabela.AddField(u"Descricao"_s, TKVDataType::String, 255);
    tabela.AddField(u"Identificador"_s, TKVDataType::String, 50);
    for (const QString &campo : kCamposMes)
        tabela.AddField(campo, TKVDataType::Currency);
}

QStringList TCPRepassar::Meses() const { return QuadroValor::MesesDoTrimestre(m_trimestre); }

bool TCPRepassar::LinhaTotal(const QString &descricao)
{
    // Blanks around the word and its case do not matter, so " Total " counts as the total row too.
    return descricao.trimmed().compare(kTotal, Qt::CaseInsensitive) == 0;
}

void TCPRepassar::CarregarDescricao()
{
    // Only appends, so the table must be emptied beforehand, as CarregarTabela does, or the lines
    // appear twice. The month fields are not set here.
    TKVQueryPtr q = KVData::CreateQuery(u"Select Descricao, identificador from MovimentacaoDIOPS where ano =:pAno and "
                                        "Codigo in (1, 2, 3, 4, 7) order by Codigo"_s);
    q->SetParam(u"pAno"_s, u"2016"_s);
    q->Open(u"ler as linhas das contraprestações a repassar"_s);
    for (; !q->Eof(); q->Next()) {
        Dataset->Append();
        Dataset->SetFieldByName(u"Descricao"_s, q->FieldValue(0));
        Dataset->SetFieldByName(u"Identificador"_s, q->FieldValue(1));
        Dataset->Post();
    }
}

void TCPRepassar::CarregarTabela()
{
    if (!Dataset->Active())
        Dataset->Open();
    Dataset->ClearRecords();
    CarregarDescricao();
    TKVQueryPtr q = KVData::CreateQuery(u"Select Valor, Identificador, CPRepassarID from CPRepassar "
                                        "where operadoraID = :pOperadoraID and AnoMes = :pAnoMes"_s);
    q->SetParam(u"pOperadoraID"_s, m_operadora);
    const QStringList meses = Meses();
    for (int i = 0; i < 3; ++i) {
        q->SetParam(u"pAnoMes"_s, meses[i]);
        q->Open(u"ler as contraprestações a repassar do mês"_s);
        for (; !q->Eof(); q->Next()) {
            const QString identificador = q->FieldValue(1).toString();
            // The value goes to the first row with the same Identificador; a stored row whose
            // Identificador is not among the loaded lines is left out of the table.
            for (Dataset->First(); !Dataset->Eof(); Dataset->Next()) {
                if (Dataset->FieldByName(u"Identificador"_s).toString() != identificador)
                    continue;
                Dataset->Edit();
                Dataset->SetFieldByName(kCamposMes[static_cast<size_t>(i)],
                                        PremiosTabela::Celula(PremiosTabela::Valor(q->FieldValue(0))));
                Dataset->Post();
                break;
            }
        }
        q->Close();
    }
    // The total row gets no Identificador, which is how Salvar knows not to store it. It must come
    // last, because TotalizarGrid writes the sums reached so far when it meets this row.
    Dataset->Append();
    Dataset->SetFieldByName(u"Descricao"_s, kTotal);
    Dataset->Post();
    TotalizarGrid();
    Dataset->First();
}

void TCPRepassar::TotalizarGrid()
{
    // A pending edit is posted before the cursor moves, so that the value just entered is counted.
    if (Dataset->State() != TKVDataSetState::Browse)
        Dataset->Post();
    const int atual = Dataset->RecNo();
    std::array<TKVCurrency, 3> somas{};
    for (Dataset->First(); !Dataset->Eof(); Dataset->Next()) {
        // Each month is summed on its own in a single pass: 100, 50 and 25 in VALORMES1 put 175
        // into that field of the total row. The old total is not added, so repeated calls give the
        // same result.
        if (!LinhaTotal(Dataset->FieldByName(u"Descricao"_s).toString())) {
            for (size_t i = 0; i < kCamposMes.size(); ++i)
                somas[i] += QuadroValor::FromField(Dataset->FieldByName(kCamposMes[i]));
            continue;
        }
        Dataset->Edit();
        for (size_t i = 0; i < kCamposMes.size(); ++i)
            Dataset->SetFieldByName(kCamposMes[i], PremiosTabela::Celula(somas[i]));
        Dataset->Post();
    }
    PremiosTabela::IrPara(*Dataset, atual);
}

void TCPRepassar::Salvar()
{
    if (Dataset->State() != TKVDataSetState::Browse)
        Dataset->Post();
    const int atual = Dataset->RecNo();
    // The table's position comes back also after a failure.
    struct TVoltar {
        TKVMemTable *t;
        int recNo;
        ~TVoltar() { PremiosTabela::IrPara(*t, recNo); }
    } voltar{Dataset, atual};

    const QStringList meses = Meses();
    TKVTransaction tx;
    TKVQueryPtr upd = KVData::CreateQuery(u"update CPRepassar set Valor = :pValor "
                                          "where OperadoraID = :pOperadoraID and Identificador = :pIdentificador "
                                          "and AnoMes = :pAnoMes"_s);
    for (int i = 0; i < 3; ++i) {
        for (Dataset->First(); !Dataset->Eof(); Dataset->Next()) {
            const QString identificador = Dataset->FieldByName(u"Identificador"_s).toString();
            if (identificador.isEmpty())
                continue;
            // An empty cell is written as Null, not as 0.
            upd->SetParam(
                u"pValor"_s,
                PremiosTabela::Celula(PremiosTabela::Valor(Dataset->FieldByName(kCamposMes[static_cast<size_t>(i)]))));
            upd->SetParam(u"pOperadoraID"_s, m_operadora);
            upd->SetParam(u"pIdentificador"_s, identificador);
            upd->SetParam(u"pAnoMes"_s, meses[i]);
            // The new error names the row that failed and keeps the original message at its end.
            // Throwing here leaves the method before the Commit.
            try {
                upd->ExecSQL(u"gravar a contraprestação a repassar"_s);
            } catch (const EKVError &e) {
                throw EKVError(u"OperadoraID: "_s + m_operadora + u"     Identificador: "_s + identificador +
                               u"     Ano/Mês:"_s + meses[i] + u"\n\n"_s + e.message());
            }
        }
    }
    tx.Commit();
}
