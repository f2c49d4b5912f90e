/*
 * Shows and edits the contract grouping quadro in one window. A local model answers the grid
 * straight from m_quadro and hands each typed value back to it, so rows, looks and edit rules live
 * in the quadro alone. The constructor stacks bar, heading, banded grid, footer with link and
 * status line, and lays out just the columns the current quarter uses. Field names from Colunas()
 * tie the model's columns to those of the bands.
 */
#include "financial/ui/grouping/frm_agrupamento_contrato.h"

#include "entities/model/foltra_lib.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Keeps a reference to the quadro and no copy of its rows, so each answer reflects the rows as
// they stand now, and the quadro must outlive every call to the model.
class TAgrupamentoContratoGradeModel : public TQuadroGradeModel {
public:
    TAgrupamentoContratoGradeModel(TAgrupamentoContratoQuadro &quadro, QObject *parent)
        : TQuadroGradeModel(parent), m_quadro(quadro)
    {
        std::vector<TColuna> colunas{{u"DESCRICAO"_s, u"Descrição"_s, false}};
        for (const QString &c : TAgrupamentoContratoQuadro::Colunas())
            colunas.push_back({c, c, true});
        SetColunas(std::move(colunas));
    }

protected:
    const TLinhaAgrupamentoContrato &linha(int i) const { return m_quadro.Linhas().at(size_t(i)); }
    int Linhas() const override { return int(m_quadro.Linhas().size()); }
    // The key is the row's Codigo and not its position, so it does not depend on the order of the
    // rows.
    QString ChaveDaLinha(int i) const override { return QString::number(linha(i).Codigo); }
    // The field name is ignored, as DESCRICAO is the one column set up here without a value.
    QString Texto(int i, const QString &) const override { return linha(i).Descricao; }
    // The position of the field in Colunas() is also its index in Valores, so the two must keep
    // the same order. The name is put in upper case before the search; a field that is not listed,
    // such as DESCRICAO, gives -1 and so no value.
    std::optional<TKVCurrency> Valor(int i, const QString &campo) const override
    {
        const qsizetype c = TAgrupamentoContratoQuadro::Colunas().indexOf(campo.toUpper());
        return c < 0 ? std::nullopt : std::optional<TKVCurrency>(linha(i).Valores[size_t(c)]);
    }
    TQuadroAparencia Aparencia(int i, const QString &campo) const override { return m_quadro.Aparencia(i, campo); }
    bool Editavel(int i, const QString &campo) const override { return m_quadro.PodeEditar(i, campo); }
    void Gravar(int i, const QString &campo, const QString &texto) override { m_quadro.GravarValor(i, campo, texto); }

private:
    TAgrupamentoContratoQuadro &m_quadro;
};

} // namespace

TfrmAgrupamentoContrato::TfrmAgrupamentoContrato(QWidget *parent)
    : TFrmQuadroImpressaoView(parent, TReportName::rptnAgrupamentoContrato)
{
    KVWidgets::Identify(this, DiopsViews::TfrmAgrupamentoContrato, u"Agrupamento de Contrato"_s, {1100, 420});
    QVBoxLayout *root = MontarBarra();
    QLabel *cabecalho = QuadroGradeView::Titulo(
        this, u"Receita e Despesa dos Contratos Agregados ao Agrupamento (RN Nº 309 de 2012)"_s);
    cabecalho->setObjectName(u"lblCabecalho"_s);
    root->addWidget(cabecalho);

    TKVGridView *grade = MontarGrade(root, true, new TAgrupamentoContratoGradeModel(m_quadro, this));
    // Decided once, while the window is built: an open window keeps its columns.
    const bool cedida = TAgrupamentoContratoQuadro::MostraCorrespCedida(QuadroValor::TrimestreAtual());
    // These take indexes 0, 1 and 2, which the code below uses as plain numbers for the parent
    // band; another band put before them would shift all of those.
    std::vector<QuadroGradeView::TBanda> bandas{{u"Cobertura Assistencial com Preço Pré depois da Lei"_s, -1},
                                                {u"Planos Coletivos Adesão"_s, -1},
                                                {u"Planos Coletivos Empresariais"_s, -1}};
    std::vector<QuadroGradeView::TColunaComBanda> colunas{{u"DESCRICAO"_s, QString(), 0, 300, false}};
    const QStringList captions{
        u"Contraprestação Emitida"_s, u"Corresponsabilidade Cedida"_s, u"Eventos/Sinistros Conhecidos"_s};
    const QStringList &campos = TAgrupamentoContratoQuadro::Colunas();
    // Fields come in threes, so i % 3 picks the caption and i < 3 the parent band. Field 4 gets
    // captions[1], the ceded amount, under band 2, and is left out when cedida is false.
    for (int i = 0; i < campos.size(); ++i) {
        if (i % 3 == 1 && !cedida)
            continue;
        bandas.push_back({captions[i % 3], i < 3 ? 1 : 2});
        // The band index is taken from the list just extended and not from i, because skipped
        // fields add no band: field 2 sits in band 5 with the ceded columns and in band 4 without
        // them.
        colunas.push_back({campos[i], QString(), int(bandas.size()) - 1, 130, true});
    }
    QuadroGradeView::DefinirBandas(grade, bandas, colunas, false);

    auto *rodape = new QWidget(this);
    auto *r = new QVBoxLayout(rodape);
    auto *texto = new QLabel(
        u"Agrupamento por Pool de Risco é a junção de contratos com menos de 30 vidas (ou em quantidade estabelecida "
        u"pela "
        "operadora) a fim de viabilizar a aplicação de um reajuste anual único a todos os contratos pertencentes ao "
        "aglomerado, cfe. RN ANS nº 309, de 24 de outubro de 2012."_s,
        rodape);
    texto->setWordWrap(true);
    r->addWidget(texto);
    auto *informacao = new QLabel(u"<a href=\"info\">Para maiores informações clique aqui</a>"_s, rodape);
    informacao->setObjectName(u"lblInformacao"_s);
    // "info" is no address; QLabel opens no links by itself unless told to, so the click arrives
    // here as a signal.
    connect(informacao, &QLabel::linkActivated, this, [this] { lblInformacaoClick(); });
    r->addWidget(informacao);
    root->addWidget(rodape);
    auto *status = KVWidgets::Named(new QLabel(u"*Preenchimento com valores líquidos de Glosas"_s, this),
                                    u"lblStatus"_s);
    root->addWidget(status);
}

void TfrmAgrupamentoContrato::lblInformacaoClick()
{
    // Looking up the address and opening it both stay inside the try, since an exception must not
    // leave a handler called by Qt's event loop.
    try {
        TKVWeb::OpenURL(TFOLTRALib::GetURL(129));
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
    }
}
