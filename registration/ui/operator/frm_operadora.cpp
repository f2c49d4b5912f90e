/*
 * Edits the operator's record for the current quarter, with its telephones and region. m_campos
 * maps each column name to its editor: novoCampo fills the map, and doModelo and paraModelo walk
 * it to load and store. Coded columns also have a label in m_descricoes, which AtualizarDescricoes
 * refreshes after a code changes. FirstShow must run before Gravar, since it loads the region,
 * telephones, municipalities and previous modality that are saved. Validar and Gravar each work on
 * a copy of m_modelo overlaid with the editors.
 */
#include "registration/ui/operator/frm_operadora.h"

#include "entities/model/foltra_lib.h"
#include "entities/registration/enquadramento_entity.h"
#include "entities/registration/operadora_telefone_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/ans_operadora.h"
#include "framework/validation/kv_valid.h"
#include "registration/ui/sections/campos_secao.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_campo_limitado.h"
#include "framework/ui/kv_res.h"
#include "registration/operator/operadora_gravacao.h"
#include "registration/ui/operator/frm_regiao_atuacao.h"
#include "database/foltra_model_dados.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Pairs a coded column with its reference table. AtualizarDescricoes looks up an editor and a
// label for each entry, so a column listed in kCodigos must have been created through the codigo
// helper of the constructor.
struct TCodigo {
    const char *coluna;
    const char *tabela;
};
// The coded columns and the reference table their description comes from.
const TCodigo kCodigos[] = {{"id_natureza_juridica", "tb_natureza_juridica"},
                            {"id_modalidade", "tb_modalidade"},
                            {"id_segmentacao", "tb_segmentacao"},
                            {"id_municipio", "tb_municipio"},
                            {"id_municipio_correspondencia", "tb_municipio"}};

// The hints of the information pictures: the part before "|" is the hint's title.
const char *const kDicaNatureza =
    "Naruteza Jurídica|Prencher com a natureza de operação conforme<br>Lista fornecida pela "
    "ANS.<br>Para Seguradoras deve ser sempre SOCIA";
const char *const kDicaModalidade =
    "Modalidade|Prencher com a modalidade conforme Lista fornecida<br>pela ANS. Para Seguradoras deve ser sempre SGSAU";
const char *const kDicaSegmentacao = "Segmentação|Prencher com a Segmentação conforme<br>Lista fornecida pela "
                                     "ANS.<br>Para Seguradoras deve ser sempre SEM";
const char *const kDicaSPC =
    "Esta opção aplica-se as operadoras vinculadas<br>à SPC/MPS. Ela permite a utilização da "
    "Tabela<br>de Correlação entre o Plano de Contas SPC e o <br>o Plano de Contas ANS, bem como "
    "Balancetes até o<br>4º Dígito.";

// "Title|text" as the rich text of a tool tip.
QString textoDica(const char *dica)
{
    const QString d = QString::fromUtf8(dica);
    // Only the first bar separates: "Título|um|dois" has the title "Título" and the text
    // "um|dois". A hint without a bar is returned unchanged.
    const qsizetype barra = d.indexOf(u'|');
    return barra < 0 ? d : u"<b>"_s + d.left(barra) + u"</b><br>"_s + d.mid(barra + 1);
}

QLabel *imagemInformacao(QWidget *parent, const QString &nome, const char *dica)
{
    auto *img = new QLabel(parent);
    img->setObjectName(nome);
    img->setPixmap(KVRes::LoadIcon(u"KV_FastInfo16"_s).pixmap(16, 16));
    img->setToolTip(textoDica(dica));
    return img;
}

// A field absent from the table reads as empty text, so a reply that lacks one blanks its editor
// instead of failing on the lookup.
QString valorDe(TKVMemTable &t, const QString &campo)
{
    return t.FieldIndex(campo) >= 0 ? t.FieldByName(campo).toString().trimmed() : QString();
}

} // namespace

// Creates the editor of a column and registers it under the column's name, which also forms the
// object name. Each column may be created only once: a second insert would replace the first
// editor in m_campos, which would then no longer be loaded or stored. A tamanho of 0 sets no limit
// here.
QLineEdit *TFrmOperadora::novoCampo(const QString &coluna, int tamanho)
{
    // The codes of fixed length; the names of the text columns are checked in Validar.
    static const QHash<QString, QString> rotulos{{u"id_operadora"_s, u"Registro ANS"_s},
                                                 {u"id_natureza_juridica"_s, u"Natureza Jurídica"_s},
                                                 {u"id_modalidade"_s, u"Modalidade"_s},
                                                 {u"id_segmentacao"_s, u"Segmentação"_s},
                                                 {u"id_municipio"_s, u"Município"_s},
                                                 {u"id_municipio_correspondencia"_s, u"Município de Correspondência"_s},
                                                 {u"cep"_s, u"CEP"_s},
                                                 {u"cep_correspondencia"_s, u"CEP de Correspondência"_s}};
    auto *e = new QLineEdit(ClientArea());
    e->setObjectName(u"edt_"_s + coluna);
    if (tamanho > 0)
        KVCampoLimitado::Limitar(e, tamanho, rotulos.value(coluna));
    m_campos.insert(coluna, e);
    return e;
}

TFrmOperadora::TFrmOperadora(QWidget *parent) : TFrmSecaoCadastral(parent)
{
    setWindowTitle(u"Operadora e Trimestre"_s);
    SetInserindo(false);
    auto *raiz = new QVBoxLayout(ClientArea());
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    // The helpers below capture r and g by reference: linha places a row at r of grid g and moves
    // r on. This lets the address helper redirect them to another grid.
    int r = 0;
    auto linha = [&](const QString &rotulo, QWidget *w, int span = 3) {
        g->addWidget(new QLabel(rotulo, ClientArea()), r, 0);
        g->addWidget(w, r++, 1, 1, span);
    };
    // Builds a row of code editor, search button, description label and, when dica is given, an
    // information picture.
    auto codigo = [&](const QString &rotulo, const QString &coluna, int tamanho, const char *dica) {
        auto *box = new QWidget(ClientArea());
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        QLineEdit *e = novoCampo(coluna, tamanho);
        e->setMaximumWidth(90);
        if (!coluna.startsWith(u"id_municipio"_s))
            e->setToolTip(u"F5 para pesquisar"_s);
        auto *b = new QPushButton(u"..."_s, box);
        b->setObjectName(u"btn_"_s + coluna);
        // In a dialog a push button is a candidate for the Enter key unless autoDefault is turned
        // off; Enter in an editor must not start a search.
        b->setAutoDefault(false);
        b->setMaximumWidth(30);
        auto *d = new QLabel(box);
        d->setObjectName(u"lbl_"_s + coluna);
        d->setFrameShape(QFrame::StyledPanel);
        // As tall as the code beside it, also where the address box has room to spare.
        d->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        d->setFixedHeight(e->sizeHint().height());
        // Being in this map is also what makes FormKeyDown accept F5 on the column's editor.
        m_descricoes.insert(coluna, d);
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(d, 1);
        if (dica) {
            QLabel *img = imagemInformacao(box, u"img_"_s + coluna, dica);
            m_informacoes.insert(coluna, img);
            h->addWidget(img);
        }
        // coluna is captured by value here and below because the handlers outlive this call and
        // its arguments.
        connect(b, &QPushButton::clicked, this, [this, coluna] { pesquisar(coluna); });
        // The modality comes first because it may fill in the segmentation, whose description the
        // refresh then picks up.
        connect(e, &QLineEdit::editingFinished, this, [this, coluna] {
            if (coluna == u"id_modalidade"_s)
                modalidadeMudou();
            AtualizarDescricoes();
        });
        linha(rotulo, box);
    };
    auto *ident = new QWidget(ClientArea());
    auto *hi = new QHBoxLayout(ident);
    hi->setContentsMargins(0, 0, 0, 0);
    QLineEdit *ans = novoCampo(u"id_operadora"_s, 6);
    ans->setReadOnly(true);
    // The wider CNPJ beside it must not squeeze the registration out of sight.
    ans->setMinimumWidth(ans->fontMetrics().horizontalAdvance(u"9999999"_s) + 16);
    QLineEdit *cnpj = novoCampo(u"cpf_cnpj"_s, 0);
    // The character after the semicolon makes a space the blank of the mask. text() returns the
    // mask's punctuation as well, which paraModelo strips.
    cnpj->setInputMask(u"99.999.999/9999-99; "_s);
    cnpj->setMinimumWidth(cnpj->fontMetrics().horizontalAdvance(u"99.999.999/9999-99"_s) + 24);
    cnpj->setReadOnly(true);
    m_btnOperadoraNuvem = new QPushButton(u"Buscar dados da Operadora"_s, ident);
    m_btnOperadoraNuvem->setObjectName(u"btnOperadoraNuvem"_s);
    m_btnOperadoraNuvem->setAutoDefault(false);
    hi->addWidget(ans);
    hi->addWidget(new QLabel(u"CNPJ:"_s, ident));
    hi->addWidget(cnpj);
    hi->addWidget(m_btnOperadoraNuvem);
    linha(u"Registro ANS:"_s, ident);
    linha(u"Razão Social:"_s, novoCampo(u"nome"_s, 0));
    linha(u"Nome Fantasia:"_s, novoCampo(u"nome_fantasia"_s, 0));
    linha(u"E-mail:"_s, novoCampo(u"email"_s, 0));
    codigo(u"Natureza Jurídica:"_s, u"id_natureza_juridica"_s, 5, kDicaNatureza);
    codigo(u"Modalidade:"_s, u"id_modalidade"_s, 5, kDicaModalidade);
    codigo(u"Segmentação:"_s, u"id_segmentacao"_s, 5, kDicaSegmentacao);
    m_pnSPC = new QWidget(ClientArea());
    m_pnSPC->setObjectName(u"pnSPC"_s);
    auto *hs = new QHBoxLayout(m_pnSPC);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(new QLabel(u"Autogestão vinculada à SPC ?"_s, m_pnSPC));
    m_cbUsarDePara = new QComboBox(m_pnSPC);
    m_cbUsarDePara->setObjectName(u"cbUsarDePara"_s);
    m_cbUsarDePara->addItems({u"Sim"_s, u"Não"_s});
    hs->addWidget(m_cbUsarDePara);
    QLabel *imgSPC = imagemInformacao(m_pnSPC, u"img_usar_de_para"_s, kDicaSPC);
    m_informacoes.insert(u"usar_de_para"_s, imgSPC);
    hs->addWidget(imgSPC);
    hs->addStretch(1);
    g->addWidget(m_pnSPC, r++, 1, 1, 3);

    // Builds one address group for either address. The suffix selects the columns: "cep" for the
    // head office, "cep_correspondencia" for the correspondence address.
    auto endereco = [&](const QString &titulo, const QString &sufixo, bool correspondencia) {
        auto *grupo = new QGroupBox(titulo, ClientArea());
        auto *ge = new QGridLayout(grupo);
        const int antes = r;
        r = 0;
        // g and r point at the group's own grid while its rows are added, so linha and codigo can
        // be reused. Both are put back before returning; otherwise later rows would land inside
        // this group.
        auto *gAntigo = g;
        g = ge;
        linha(u"Endereço:"_s, novoCampo(u"endereco"_s + sufixo, 0));
        linha(u"Número:"_s, novoCampo(u"numero"_s + sufixo, 0), 1);
        linha(u"Complemento:"_s, novoCampo(u"complemento"_s + sufixo, 0));
        linha(u"Bairro:"_s, novoCampo(u"bairro"_s + sufixo, 0));
        // Seven characters leave room for the full municipality code, which AtualizarDescricoes
        // then shortens to the list's form.
        codigo(u"Município:"_s, u"id_municipio"_s + sufixo, 7, nullptr);
        auto *cep = new QWidget(grupo);
        auto *hc = new QHBoxLayout(cep);
        hc->setContentsMargins(0, 0, 0, 0);
        hc->addWidget(novoCampo(u"cep"_s + sufixo, 8));
        auto *b = new QPushButton(u"Buscar CEP"_s, cep);
        b->setAutoDefault(false);
        b->setObjectName(correspondencia ? u"btnCEPNuvem"_s : u"cxButton2"_s);
        connect(b, &QPushButton::clicked, this, [this, correspondencia] { BuscarCEP(correspondencia); });
        hc->addWidget(b);
        hc->addStretch(1);
        linha(u"CEP:"_s, cep);
        g = gAntigo;
        r = antes;
        return grupo;
    };
    auto *abas = new QTabWidget(ClientArea());
    abas->addTab(endereco(u"Matriz"_s, QString(), false), u"Endereço Matriz"_s);
    auto *corresp = endereco(u"Correspondência"_s, u"_correspondencia"_s, true);
    m_btnIgualMatriz = new QPushButton(u"Igual Endereço Matriz"_s, corresp);
    m_btnIgualMatriz->setObjectName(u"btnIgualMatriz"_s);
    m_btnIgualMatriz->setAutoDefault(false);
    // The address helper fills rows 0 to 5 of the group, so 6 is the first free one. A row added
    // there means moving this button too.
    static_cast<QGridLayout *>(corresp->layout())->addWidget(m_btnIgualMatriz, 6, 1);
    abas->addTab(corresp, u"Endereço Correspondência"_s);

    m_grdTelefones = new TTelefonesGrade(u"Operadora_TelefoneID"_s, ClientArea());
    m_grdTelefones->setObjectName(u"grdTelefones"_s);
    // Reads the editor at the time of the call, so the grid sees a name that is typed but not yet
    // saved.
    m_grdTelefones->Nome = [this] { return Campo(u"nome"_s)->text(); };
    m_grdTelefones->Executar = [this](QDialog &d) { return ExecutarDialogo(d); };
    auto *fones = m_grdTelefones;
    abas->addTab(fones, u"Telefones"_s);

    auto *regiao = new QWidget(ClientArea());
    auto *hr = new QHBoxLayout(regiao);
    hr->addWidget(new QLabel(u"Região de atuação:"_s, regiao));
    // Registered like the other columns so that doModelo displays it, but the value that gets
    // stored is m_idRegiao.
    QLineEdit *idRegiao = novoCampo(u"id_regiao"_s, 0);
    idRegiao->setParent(regiao);
    idRegiao->setReadOnly(true);
    idRegiao->setMaximumWidth(60);
    hr->addWidget(idRegiao);
    m_btnEditRegiao = new QPushButton(u"Editar Municípios..."_s, regiao);
    m_btnEditRegiao->setObjectName(u"btnEditRegiao"_s);
    m_btnEditRegiao->setAutoDefault(false);
    hr->addWidget(m_btnEditRegiao);
    hr->addStretch(1);
    abas->addTab(regiao, u"Região de Atuação"_s);
    raiz->addWidget(abas);

    connect(m_btnOperadoraNuvem, &QPushButton::clicked, this, &TFrmOperadora::BuscarOperadora);
    connect(m_btnIgualMatriz, &QPushButton::clicked, this, &TFrmOperadora::IgualEnderecoMatriz);
    connect(m_btnEditRegiao, &QPushButton::clicked, this, &TFrmOperadora::EditarRegiao);

    // The row of the current operator and quarter.
    TKVApplication *app = TKVApplication::GetInstance();
    // Operator and quarter are set before Find, which receives nothing else to search by and fills
    // in the model that doModelo then shows.
    m_modelo.SetValue(u"id_operadora"_s, app->GetVar(KVAppVars::IdOperadora).toString());
    m_modelo.SetValue(u"id_trimestre"_s, app->GetVar(KVAppVars::IdTrimestre).toString());
    TOperadoraDAL().Find(m_modelo);
    doModelo(m_modelo);
}

// Shows a model in the editors without changing m_modelo. BuscarOperadora relies on this to
// display another record of the operator.
void TFrmOperadora::doModelo(const TOperadoraModel &m)
{
    for (auto it = m_campos.begin(); it != m_campos.end(); ++it) {
        const QVariant v = m.Value(it.key());
        // An integer 0 stands for no value and is shown blank. A text column holding "0" is not an
        // integer variant and keeps its "0".
        it.value()->setText(v.typeId() == QMetaType::Int && v.toInt() == 0 ? QString() : v.toString());
    }
    // Anything other than "Sim", an empty value included, selects "Não".
    const QString spc = m.AsString(u"usar_de_para"_s);
    m_cbUsarDePara->setCurrentIndex(spc == u"Sim"_s ? 0 : 1);
}

// Overlays the editors on the model given, so columns without an editor keep the value it already
// had. The SPC answer is stored only while its panel has not been hidden. isHidden is used because
// isVisible is also false as long as the window itself is not shown.
void TFrmOperadora::paraModelo(TOperadoraModel &m) const
{
    static const QRegularExpression naoDigito(u"\\D"_s);
    for (auto it = m_campos.begin(); it != m_campos.end(); ++it) {
        QString texto = it.value()->text().trimmed();
        // A masked field is stored without the mask's dots, slash and dash.
        if (!it.value()->inputMask().isEmpty())
            texto.remove(naoDigito);
        m.SetValue(it.key(), texto);
    }
    // Has to follow the loop, which has just stored the text of the read-only region editor; the
    // number in m_idRegiao replaces it.
    m.SetValue(u"id_regiao"_s, m_idRegiao);
    if (!m_pnSPC->isHidden())
        m.SetValue(u"usar_de_para"_s, m_cbUsarDePara->currentText());
}

void TFrmOperadora::FirstShow()
{
    m_alterouMunicipio = false;
    // Must be set before AtualizarDescricoes below, which goes through paraModelo and therefore
    // reads m_idRegiao.
    m_idRegiao = m_modelo.AsInteger(u"id_regiao"_s);
    for (const QString &c : {u"id_municipio"_s, u"id_municipio_correspondencia"_s})
        if (Campo(c)->text().toInt() == 0) {
            // Reached for an empty, zero or non-numeric code, as toInt gives 0 for all three. A
            // default of 0 leaves the editor as it is.
            const int padrao = TFOLTRALib::RetornaMunicipioPadrao();
            if (padrao != 0)
                Campo(c)->setText(QString::number(padrao));
        }
    AtualizarDescricoes();
    Campo(u"nome"_s)->setFocus();
    // Loads into the grid's own table, the same one Gravar later passes to Salvar, so edits in the
    // grid need no copying back.
    TOperadora_TelefoneDAL().CarregarOperadoraTelefone(m_grdTelefones->Tabela(), m_modelo.AsString(u"cpf_cnpj"_s));
    m_grdTelefones->Recarregar();
    // Loaded before m_ufs, which is derived from it.
    m_municipios = TOperadoraGravacao::CarregarMunicipios();
    m_ufs = TRegiaoAtuacao::CarregarUFs(m_municipios);
    // Remembers the modality as loaded, before the user edits it, so that Gravar can hand Salvar
    // both the old and the new one.
    m_modalidadeIDAnterior = m_modelo.AsString(u"id_modalidade"_s);
}

bool TFrmOperadora::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        // Looks for the focused editor among the coded columns. When F5 is pressed anywhere else,
        // the key goes on to the base class.
        for (auto it = m_campos.begin(); it != m_campos.end(); ++it)
            if (it.value()->hasFocus() && m_descricoes.contains(it.key())) {
                pesquisar(it.key());
                return true;
            }
    }
    return TFrmSecaoCadastral::FormKeyDown(event);
}

// Opens the search that belongs to the column; the two municipality columns share the final
// branch. The segmentation search is given the modality now in its editor, saved or not.
void TFrmOperadora::pesquisar(const QString &coluna)
{
    QString codigo;
    if (coluna == u"id_natureza_juridica"_s)
        codigo = TFOLTRAPesquisa::NaturezaJuridica();
    else if (coluna == u"id_modalidade"_s)
        codigo = TFOLTRAPesquisa::Modalidade();
    else if (coluna == u"id_segmentacao"_s)
        codigo = TFOLTRAPesquisa::Pesquisar(TFOLTRAPesquisa::DefSegmentacao(Campo(u"id_modalidade"_s)->text()));
    else
        codigo = TFOLTRAPesquisa::Municipio();
    // An empty code means nothing was chosen, so the editor keeps its text.
    if (codigo.isEmpty())
        return;
    Campo(coluna)->setText(codigo.trimmed());
    // setText does not emit editingFinished, so the steps of that handler are repeated here in the
    // same order.
    if (coluna == u"id_modalidade"_s)
        modalidadeMudou();
    AtualizarDescricoes();
}

// Fills in the segmentation when the modality admits exactly one. With none or several the editor
// is left for the user. The caller must run AtualizarDescricoes afterwards, since the new code's
// description is not refreshed here.
void TFrmOperadora::modalidadeMudou()
{
    const QString modalidade = Campo(u"id_modalidade"_s)->text().trimmed();
    if (modalidade.isEmpty())
        return;
    QStringList segmentacoes;
    TEnquadramentoBLL().GetListaSegmentacao(segmentacoes, modalidade);
    if (segmentacoes.size() == 1)
        Campo(u"id_segmentacao"_s)->setText(segmentacoes.first());
}

// Brings what depends on the codes into line: municipality codes are shortened, description labels
// looked up, and the SPC panel shown or hidden. Call it after filling editors from code, because
// setText alone does not trigger it.
void TFrmOperadora::AtualizarDescricoes()
{
    for (const TCodigo &c : kCodigos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        QString valor = Campo(coluna)->text().trimmed();
        if (coluna.startsWith(u"id_municipio"_s)) {
            // The seven-digit IBGE code is kept by its first six digits, as the list has it.
            const QString municipio = KVValid::CodigoMunicipioDaLista(valor);
            // "3550308" is written back as "355030". The editor is touched only when the code
            // really changes.
            if (municipio != valor) {
                valor = municipio;
                Campo(coluna)->setText(valor);
            }
        }
        QString descricao;
        if (!valor.isEmpty()) {
            const QVariant chave = coluna.startsWith(u"id_municipio"_s) ? QVariant(valor.toInt()) : QVariant(valor);
            // Both municipality columns search the table by id_municipio, as the correspondence
            // suffix exists only in the operator's record. Their key is passed as a number, the
            // other codes as text.
            const QString chaveColuna = coluna.startsWith(u"id_municipio"_s) ? u"id_municipio"_s : coluna;
            descricao = Tdmdb2::Instance()->GetFieldValue(
                chaveColuna, chave, u"descricao"_s, QString::fromLatin1(c.tabela));
            // A "?" counts as no description and is shown as an empty label.
            if (descricao == u"?"_s)
                descricao.clear();
        }
        Descricao(coluna)->setText(descricao);
    }
    // The panel follows the values now on screen, so they are laid over a copy and m_modelo stays
    // as loaded.
    TOperadoraModel m(m_modelo);
    paraModelo(m);
    m_pnSPC->setVisible(TOperadoraDAL().Controlar_SPC(m));
}

// Gathers pointers to the form's own editors, not their texts, so whatever is written through the
// result appears in the form at once. The flag selects the same suffix the constructor used for
// the column names.
TCamposEndereco TFrmOperadora::Endereco(bool correspondencia) const
{
    const QString sufixo = correspondencia ? u"_correspondencia"_s : QString();
    TCamposEndereco e;
    e.Logradouro = Campo(u"endereco"_s + sufixo);
    e.Numero = Campo(u"numero"_s + sufixo);
    e.Complemento = Campo(u"complemento"_s + sufixo);
    e.Bairro = Campo(u"bairro"_s + sufixo);
    e.Municipio = Campo(u"id_municipio"_s + sufixo);
    e.CEP = Campo(u"cep"_s + sufixo);
    return e;
}

void TFrmOperadora::IgualEnderecoMatriz()
{
    // The correspondence address is the target and the head office the source.
    Endereco(true).Copiar(Endereco(false));
    AtualizarDescricoes();
}

// Fills the chosen address from the postal code in its own editor, and refreshes the descriptions
// only when the lookup reports success.
void TFrmOperadora::BuscarCEP(bool correspondencia)
{
    // The whole code of the service: AtualizarDescricoes keeps it as the list has it.
    const TCamposEndereco e = Endereco(correspondencia);
    if (e.PreencherPeloCEP(e.CEP->text(),
                           TKVHttpClientUI::GetMsgTituloErroComunicacao(),
                           TCamposEndereco::TMunicipio::CodigoDoServico))
        AtualizarDescricoes();
}

// Fills the form from one of two sources: a record FindLast returns for the operator, provided it
// has a name, or else the server. Only the editors change; nothing is saved until Gravar.
void TFrmOperadora::BuscarOperadora()
{
    // Disabled during the lookup so that a second click cannot start another one; enabled again at
    // the end.
    m_btnOperadoraNuvem->setEnabled(false);
    const QString id = m_modelo.AsString(u"id_operadora"_s);
    TOperadoraModel anterior;
    if (TOperadoraDAL().FindLast(anterior, id, m_modelo.AsString(u"id_trimestre"_s)) &&
        !anterior.AsString(u"nome"_s).trimmed().isEmpty()) {
        // doModelo overwrites the editors with the other record, region and registration number
        // included. Both are put back below, the region from m_idRegiao, with 0 shown blank as
        // doModelo does.
        const int regiao = m_idRegiao;
        doModelo(anterior);
        Campo(u"id_operadora"_s)->setText(id);
        Campo(u"id_regiao"_s)->setText(regiao == 0 ? QString() : QString::number(regiao));
    } else {
        try {
            TKVAPIServerClient *cliente = Tdmdb2::Instance()->APIClient();
            // Thrown so that the catch below reports a missing client in the same way as a failed
            // request.
            if (!cliente)
                throw EKVError(u"O acesso ao servidor não está configurado."_s);
            TANS_Operadora servico(*cliente);
            std::unique_ptr<TKVMemTable> dados = servico.GetANSOperadora(id);
            // An error of the service is shown and the editors stay as they were; a reply without
            // records changes nothing either.
            if (servico.HasError()) {
                TKVHttpClientUI::MessageBox(servico.JSONErro());
            } else if (dados && dados->RecordCount() > 0) {
                dados->First();
                // Pairs a field of the service's reply with the column whose editor it fills. The
                // municipality is left out because its code needs cutting first.
                const struct {
                    const char *origem, *destino;
                } mapa[] = {{"CNPJ", "cpf_cnpj"},
                            {"RazaoSocial", "nome"},
                            {"Email", "email"},
                            {"NomeFantasia", "nome_fantasia"},
                            {"Endereco", "endereco"},
                            {"EnderecoNumero", "numero"},
                            {"EnderecoComplemento", "complemento"},
                            {"Bairro", "bairro"},
                            {"ModalidadeID", "id_modalidade"},
                            {"CEP", "cep"}};
                for (const auto &c : mapa)
                    Campo(QString::fromLatin1(c.destino))->setText(valorDe(*dados, QString::fromLatin1(c.origem)));
                // Only the first six digits are kept, the form in which the municipality list has
                // the code.
                Campo(u"id_municipio"_s)->setText(valorDe(*dados, u"MunicipioId"_s).left(6));
            }
        } catch (const std::exception &e) {
            KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro de Conexão"_s, KVMsg::IconWarning);
        }
    }
    // Serves both sources, since each writes codes through setText, which does not refresh the
    // labels.
    AtualizarDescricoes();
    m_btnOperadoraNuvem->setEnabled(true);
}

void TFrmOperadora::EditarRegiao()
{
    TFrmRegiaoAtuacao dlg(m_municipios, m_ufs, this);
    int regiao = 0;
    // The region's id is taken when the dialog is accepted and used only after ExecutarDialogo has
    // returned mrOk. The captured locals are valid then because the dialog runs within this call.
    connect(&dlg, &QDialog::accepted, this, [&regiao, &dlg] { regiao = dlg.m_id_regiao; });
    if (ExecutarDialogo(dlg) == KVModalResult::mrOk) {
        m_idRegiao = regiao;
        Campo(u"id_regiao"_s)->setText(QString::number(regiao));
        // Makes Gravar pass the municipalities on to Salvar; while it is false, Salvar gets a null
        // pointer instead.
        m_alterouMunicipio = true;
    }
}

// Collects three groups of errors in one pass: the rules of the business class, texts too long for
// their column, and municipality codes missing from the list. It works on a temporary TOperadora,
// so a failed validation leaves m_modelo unchanged.
void TFrmOperadora::Validar(TKVAlertList &alertas)
{
    TOperadora o;
    *o.FModel = m_modelo;
    paraModelo(o.Model());
    // The result is not needed, because the findings are taken from the alert list on the next
    // line.
    o.BLL().IsValid(o.Model(), false);
    alertas.AddAlertList(&o.BLL().GetAlertList());
    // A text longer than its column is said so, never cut when it is saved.
    static const std::pair<const char *, const char *> rotulos[] = {
        {"nome", "Razão Social"},
        {"nome_fantasia", "Nome Fantasia"},
        {"email", "E-mail"},
        {"endereco", "Endereço"},
        {"complemento", "Complemento"},
        {"bairro", "Bairro"},
        {"endereco_correspondencia", "Endereço de Correspondência"},
        {"complemento_correspondencia", "Complemento de Correspondência"},
        {"bairro_correspondencia", "Bairro de Correspondência"}};
    // The limit comes from the model's field descriptions, and a Length of 0 means it is not
    // checked. With a Length of 60, a text of 65 characters adds an error that carries both
    // numbers. Surrounding spaces do not count, as paraModelo trims them too.
    for (const auto &[coluna, rotulo] : rotulos) {
        const QString nome = QString::fromLatin1(coluna);
        const int tamanho = Campo(nome)->text().trimmed().size();
        for (const TKVFieldDescription &f : m_modelo.GetFieldDescriptions())
            if (f.FieldType == TKVFieldKind::ftString && f.Length > 0 && tamanho > f.Length &&
                f.FieldName.compare(nome, Qt::CaseInsensitive) == 0)
                alertas.AddError(KVValid::TextoLongo(QString::fromUtf8(rotulo), tamanho, f.Length));
    }
    // A code of six or seven digits that the municipality list does not hold would be
    // filed with no municipality behind it.
    for (const auto &[coluna, nome] :
         {std::pair{u"id_municipio"_s, u"Município"_s},
          std::pair{u"id_municipio_correspondencia"_s, u"Município de Correspondência"_s}}) {
        // Shortened in the same way as in AtualizarDescricoes, so the check sees the code in the
        // form that gets saved.
        const QString codigo = KVValid::CodigoMunicipioDaLista(Campo(coluna)->text());
        // Six or seven digits with no leading zero. "355030" goes on to the list lookup, while an
        // empty or shorter code is not reported by this loop.
        static const QRegularExpression seisOuSete(u"^[1-9][0-9]{5,6}$"_s);
        if (seisOuSete.match(codigo).hasMatch() &&
            KVCamposSecao::Descricao(u"tb_municipio"_s, u"id_municipio"_s, codigo.toInt()).isEmpty())
            alertas.AddError(u"O código do "_s + nome + u" é inválido: "_s + codigo +
                             u" não está na lista de municípios (botão \"...\" ao lado do código)."_s);
    }
}

// Saves a copy of the model overlaid with the editors, together with the telephones and, after an
// accepted region edit, the municipalities.
void TFrmOperadora::Gravar()
{
    TOperadoraModel m(m_modelo);
    paraModelo(m);
    TOperadoraGravacao::Salvar(
        m, m_modalidadeIDAnterior, m_grdTelefones->Tabela(), m_alterouMunicipio ? &m_municipios : nullptr);
    // Taken over only once Salvar has returned, so an exception leaves m_modelo as it was before
    // the attempt.
    m_modelo = m;
}
