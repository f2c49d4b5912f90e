/*
 * Keeps one quarter's movement in the in-memory table m_tabela, which the movement service fills
 * and saves, and mirrors it in m_linhas for the grid. Montar rebuilds the table from storage,
 * CalcularTotais writes totals and formulas into it, and lerLinhas then takes the snapshot that
 * PodeEditar and Aparencia judge by. A line number means the same row in both, so irPara can take
 * the grid's line. Until Montar has finished, m_montado is false and calculating, zeroing and
 * saving do nothing. LerCalculoAutomatico has to run before Montar for the automatic formulas to
 * apply, because Montar does not read the option.
 */
#include "financial/pesl/movimentacao_pesl_quadro.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/quadro_valor.h"
#include "entities/registration/opcao_entity.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString kMovIdentificador = u"Identificador"_s;
const QString kMovCodigo = u"Codigo"_s;
const QString kMovDescricao = u"Descricao"_s;

// Lines after which a running total starts again, and that are never added to one.
bool reiniciaSoma(int codigo)
{
    static const QSet<int> codigos{0, 61, 62, 63, 64, 79, 99};
    return codigos.contains(codigo);
}

bool totalDeGrupo(const QString &identificador) { return identificador.contains(u"TOTALGRUPO"_s, Qt::CaseInsensitive); }

QString campoDoMes(int mes) { return u"valor%1"_s.arg(mes); }

} // namespace

TMovimentacaoPESLQuadro::TMovimentacaoPESLQuadro(const QString &trimestre)
    : m_trimestre(trimestre), m_movimentacao(trimestre)
{
    m_movimentacao.SetDataSet(&m_tabela);
}

QString TMovimentacaoPESLQuadro::CaptionDescricao() const
{
    // Quarters are year and number as six characters, so comparing them as text follows time:
    // 201604 still gets the note, 201701 the plain caption.
    return m_trimestre <= u"201604"_s
               ? u"Obs. Para as OPS que apropriam os impostos retidos pelo crédito haverá diferença "
                 u"entre Saldo Inicial e Final do quadro x balancete."_s
               : u"Descrição"_s;
}

QString TMovimentacaoPESLQuadro::RecusaDataInicio(const QDate &data, const QString &trimestre)
{
    if (!data.isValid())
        return u"Deve ser informado uma data"_s;
    if (TCompetenciaMensal::DataParaCompetencia(data, false) > TCompetenciaTrimestral::ConverterParaMensal(trimestre))
        return u"A data de início de preenchimento não pode ser maior que o último dia da competência atual"_s;
    return QString();
}

void TMovimentacaoPESLQuadro::LerCalculoAutomatico()
{
    // From 2017 the stored option is not even read, so an "S" left from an earlier quarter cannot
    // turn the formulas on.
    if (De2017()) {
        m_automatico = false;
        return;
    }
    // Spaces and case are ignored, so " sim " counts as on; every other text, the empty one
    // included, means off.
    const QString opcao = TOpcaoDAL().GetCalcMovPESLAuto().trimmed().toUpper();
    m_automatico = opcao == u"S"_s || opcao == u"SIM"_s || opcao == u"TRUE"_s;
}

void TMovimentacaoPESLQuadro::GravarCalculoAutomatico(bool ligado)
{
    // Montar reloads from storage, so edits still only in the table have to be saved first or they
    // would be lost.
    Salvar();
    TOpcaoDAL().SetCalcMovPESLAuto(ligado ? u"S"_s : u"N"_s);
    LerCalculoAutomatico();
    Montar();
    // What the formulas computed is kept like every other change.
    Salvar();
}

void TMovimentacaoPESLQuadro::Montar()
{
    // Stays false if a step below raises, so a later Salvar cannot write a half-filled table over
    // the stored rows.
    m_montado = false;
    m_movimentacao.VerificarSeExisteAnoMes();
    m_tabela.Clear();
    m_movimentacao.CriarCampos(m_tabela);
    m_tabela.Open();
    m_movimentacao.MontarGrid();
    m_movimentacao.CarregarDados();
    // Has to be set before CalcularTotais, which returns at once while it is false.
    m_montado = true;
    CalcularTotais();
}

void TMovimentacaoPESLQuadro::irPara(int registro)
{
    // Zero-based: irPara(2) stands two rows below the first, and a number past the end stops at
    // Eof.
    m_tabela.First();
    for (int i = 0; i < registro && !m_tabela.Eof(); ++i)
        m_tabela.Next();
}

void TMovimentacaoPESLQuadro::lerLinhas()
{
    // Filled apart and moved in at the end, so an error while reading keeps the previous snapshot;
    // a closed table gives an empty one.
    std::vector<TMovimentacaoPESLLinha> linhas;
    if (m_tabela.Active()) {
        const int meses = static_cast<int>(Meses().size());
        const int posicao = m_tabela.RecNo();
        for (m_tabela.First(); !m_tabela.Eof(); m_tabela.Next()) {
            TMovimentacaoPESLLinha l;
            l.codigo = m_tabela.FieldByName(kMovCodigo).toInt();
            l.identificador = m_tabela.FieldByName(kMovIdentificador).toString();
            l.descricao = m_tabela.FieldByName(kMovDescricao).toString();
            for (int mes = 1; mes <= meses; ++mes) {
                const QVariant v = m_tabela.FieldByName(campoDoMes(mes));
                // An empty cell stays nullopt, so the grid can tell it from a typed zero.
                l.valores.push_back(v.isNull() ? std::nullopt : std::optional(KVEntityAmount::FromVariant(v)));
            }
            linhas.push_back(std::move(l));
        }
        irPara(std::max(posicao, 0));
    }
    m_linhas = std::move(linhas);
}

int TMovimentacaoPESLQuadro::MesDoCampo(const QString &campo) const
{
    if (!campo.startsWith(u"valor"_s, Qt::CaseInsensitive))
        return 0;
    // With three months "valor3" gives 3, while "valor4" is out of range and "valorX" is no
    // number, so both give 0.
    bool ok = false;
    const int mes = campo.mid(5).toInt(&ok);
    return ok && mes >= 1 && mes <= Meses().size() ? mes : 0;
}

bool TMovimentacaoPESLQuadro::PodeEditar(int linha, const QString &campo) const
{
    if (!linhaValida(linha) || MesDoCampo(campo) == 0)
        return false;
    const TMovimentacaoPESLLinha &l = m_linhas[size_t(linha)];
    if (l.identificador == u"LINEBREAK"_s || l.identificador.startsWith(u"TOTALGRUPO"_s))
        return false;
    // A line of code 0 passes here for every month, even with automatic calculation; GravarValor
    // is what drops the months that are not typed.
    return !(m_automatico && l.identificador == u"SL_PSL"_s);
}

TQuadroAparencia TMovimentacaoPESLQuadro::Aparencia(int linha, const QString &campo) const
{
    TQuadroAparencia a;
    if (!linhaValida(linha))
        return a;
    const TMovimentacaoPESLLinha &l = m_linhas[size_t(linha)];
    const int mes = MesDoCampo(campo);
    // Months count from 1 and valores from 0; the test of mes has to come first, since a field
    // that is no month would index position -1.
    a.negativo = mes > 0 && l.valores[size_t(mes - 1)] && *l.valores[size_t(mes - 1)] < TKVCurrency();
    if (totalDeGrupo(l.identificador) || l.codigo == -1) {
        a.total = true;
        return a;
    }
    if (l.identificador == u"LINEBREAK"_s) {
        a.total = true;
        return a;
    }
    if (m_automatico && l.identificador == u"SL_PSL"_s) {
        a.total = true;
        return a;
    }
    if (m_automatico && l.codigo == 0) {
        // Months run newest first, so the last position is the earliest: of three months only
        // valor3 takes the opening value, and valor1 and valor2 are shown as totals.
        const bool maisAntigo = mes == static_cast<int>(Meses().size());
        a.entrada = maisAntigo;
        a.total = !maisAntigo;
        return a;
    }
    a.entrada = mes > 0;
    return a;
}

bool TMovimentacaoPESLQuadro::GravarValor(int linha, const QString &campo, const QString &digitado)
{
    if (!PodeEditar(linha, campo))
        throw EKVError(u"Esta célula não recebe entrada de dados."_s);
    const int mes = MesDoCampo(campo);
    if (m_automatico && m_linhas[size_t(linha)].codigo == 0 && mes != static_cast<int>(Meses().size()))
        return false;
    // Read before the try, so a text that is refused leaves the table as it was and needs no
    // rebuild.
    const TKVCurrency valor = ValorDigitado::Ler(digitado);
    try {
        irPara(linha);
        m_tabela.Edit();
        m_tabela.SetFieldByName(campoDoMes(mes), valor);
        m_tabela.Post();
        // Works on the row just posted, and has to come before the totals so that they add the
        // value with its final sign.
        TMovimentacaoPESL::ConfigurarSinal(m_tabela, campoDoMes(mes));
        CalcularTotais();
        Salvar();
    } catch (const EKVError &) {
        // Show what is stored, not the value that could not be kept.
        Montar();
        throw;
    }
    // The save runs after CalcularTotais took its snapshot, so the cursor and the snapshot are set
    // once more.
    irPara(linha);
    lerLinhas();
    return true;
}

void TMovimentacaoPESLQuadro::CalcularTotais()
{
    if (!m_montado)
        return;
    const int posicao = std::max(m_tabela.RecNo(), 0);
    struct Linha {
        int codigo;
        QString identificador;
    };
    std::vector<Linha> linhas;
    for (m_tabela.First(); !m_tabela.Eof(); m_tabela.Next())
        linhas.push_back(
            {m_tabela.FieldByName(kMovCodigo).toInt(), m_tabela.FieldByName(kMovIdentificador).toString()});
    // Runs from the earliest month to the newest, so a month's formulas find the earlier months
    // already finished; for the same reason the values are read anew for each month.
    for (int mes = static_cast<int>(Meses().size()); mes >= 1; --mes) {
        const QString campo = campoDoMes(mes);
        std::vector<TKVCurrency> valores;
        for (m_tabela.First(); !m_tabela.Eof(); m_tabela.Next())
            valores.push_back(KVEntityAmount::FromVariant(m_tabela.FieldByName(campo)));
        std::vector<std::pair<int, TKVCurrency>> totais;
        TKVCurrency soma;
        // Goes from the bottom up because a total stands above its lines. For the rows total, 10,
        // 5, code 61, 7 the sum is 7, restarts at code 61, grows to 15 and is stored for the
        // total.
        for (int i = static_cast<int>(linhas.size()) - 1; i >= 0; --i) {
            // Tested before the total, so a group total that carries one of these codes is not
            // written.
            if (reiniciaSoma(linhas[size_t(i)].codigo)) {
                soma = TKVCurrency();
            } else if (totalDeGrupo(linhas[size_t(i)].identificador)) {
                totais.push_back({i, soma});
                soma = TKVCurrency();
            } else {
                soma += valores[size_t(i)];
            }
        }
        for (const auto &[registro, total] : totais) {
            irPara(registro);
            m_tabela.Edit();
            m_tabela.SetFieldByName(campo, total);
            m_tabela.Post();
        }
        // The formulas come after this month's totals are posted, so they work on a table that
        // already holds them.
        if (m_automatico)
            m_movimentacao.AplicarFormula(campo, m_tabela);
    }
    irPara(posicao);
    lerLinhas();
}

void TMovimentacaoPESLQuadro::Salvar()
{
    if (m_montado)
        m_movimentacao.SalvarDados();
}

void TMovimentacaoPESLQuadro::ZerarValores()
{
    if (!m_montado)
        return;
    m_movimentacao.ZerarValores();
    CalcularTotais();
    Salvar();
}

void TMovimentacaoPESLQuadro::CopiarDadosMovPESL()
{
    {
        // The block ends the transaction before Montar, so an error while rebuilding the grid does
        // not undo the copy. The limit 201612 is fixed, whatever quarter is open.
        TKVTransaction tx;
        TKVQueryPtr q = KVData::CreateQuery(
            u"delete from MOVEVENTOINDENIZAVEL where id_operadora = :pID_operadora and AnoMes <= :pAnoMes"_s);
        q->SetParam(u"pID_operadora"_s, QuadroValor::OperadoraAtual());
        q->SetParam(u"pAnoMes"_s, u"201612"_s);
        q->ExecSQL(u"excluir os meses anteriores a 2017/01 da movimentação de eventos indenizáveis"_s);
        TMovPESLLancamentoDAL().CopiarDadosParaMovIndenizavel(QuadroValor::OperadoraAtual());
        tx.Commit();
    }
    Montar();
}

bool TMovimentacaoPESLQuadro::ValidarTrimestresAnteriores(TKVAlertList &alertas)
{
    TMovPESLLancamentoDAL dal;
    QStringList trimestres;
    dal.GetListaAnoMesTrimestral(TCompetenciaTrimestral::ConverterParaMensal(m_trimestre), trimestres);
    // False means there was nothing to check; quarters that were checked return true even if no
    // alert was added.
    if (trimestres.isEmpty())
        return false;
    dal.ValidarListaDeTrimestre(alertas, trimestres);
    return true;
}
