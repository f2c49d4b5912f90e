/*
 * Lets the user enter an operator and a quarter and creates that pair, prefilled from the last
 * stored quarter or from an online query. The editors and the single record of vtTable hold the
 * same data: gravarEditores copies editors to table, lerEditores table to editors, and code that
 * changes one side must call the matching method before the other side is used. formShow fills
 * everything once, focus and list changes refresh what depends on them, and btnOKClick validates,
 * creates and closes. m_shown stays false until formShow ends, which keeps the handlers quiet
 * during the filling.
 */
#include "shell/ui/navigation/frm_nova_competencia.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "periods/creation/consulta_operadora_ans.h"
#include "shell/core/nova_competencia.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
QIcon icon(const char *name) { return KVRes::LoadIcon(QLatin1String(name)); }

// A variable that is not set gives an empty string, so the dialog then opens with an empty
// registration number.
QString Var(const QString &name)
{
    TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(name) ? app->GetVar(name).toString() : QString();
}

// A code editor with its lookup button at the right.
QLineEdit *EditorComPesquisa(QWidget *parent, int maxLength, const std::function<void()> &pesquisa)
{
    auto *edit = new QLineEdit(parent);
    KVCampoLimitado::Limitar(edit, maxLength);
    // The action belongs to the editor, which is also the context of the connection, so the
    // callback is disconnected when the editor is destroyed.
    QAction *action = edit->addAction(icon("KV_FIND16"), QLineEdit::TrailingPosition);
    QObject::connect(action, &QAction::triggered, edit, pesquisa);
    return edit;
}

QLabel *PainelDescricao(QWidget *parent)
{
    // The question mark stands for "no description looked up"; btnOperadoraNuvemClick puts the
    // same text back.
    auto *panel = new QLabel(QStringLiteral("?"), parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumWidth(300);
    return panel;
}

// A column absent from the table and a null value both give an empty string, so an answer with
// fewer columns does not interrupt the copying.
QString Texto(const TKVDataSet &table, const char *field)
{
    const int i = table.FieldIndex(QLatin1String(field));
    if (i < 0)
        return QString();
    const QVariant v = table.FieldValue(i);
    return v.isNull() ? QString() : v.toString();
}
} // namespace

// Creates the fields and the widgets but loads no operator data; that waits for formShow, at the
// first show. The handlers connected here test m_shown for the same reason.
TFrmNovaCompetencia::TFrmNovaCompetencia(QWidget *parent) : TKVfrmDialog(parent)
{
    SetCentreOnMainWindow(true);
    setWindowTitle(QStringLiteral("Nova Operadora e Trimestre"));
    resize(654, 285);

    // The fields are reached by these names from campo, setCampo, gravarEditores and the models,
    // so a renamed field has to be changed in each of them. The registration field holds 6
    // characters while its editor accepts 7, which leaves room for a dash: "12345-6" is stored as
    // "123456".
    vtTable.AddField(QStringLiteral("id_operadora"), TKVDataType::String, 6);
    vtTable.AddField(QStringLiteral("Nome"), TKVDataType::String, 60);
    vtTable.AddField(QStringLiteral("cpf_cnpj"), TKVDataType::String, 14);
    vtTable.AddField(QStringLiteral("nome_fantasia"), TKVDataType::String, 60);
    vtTable.AddField(QStringLiteral("id_natureza_juridica"), TKVDataType::String, 5);
    vtTable.AddField(QStringLiteral("id_modalidade"), TKVDataType::String, 7);
    vtTable.AddField(QStringLiteral("id_segmentacao"), TKVDataType::String, 7);
    vtTable.AddField(QStringLiteral("id_trimestre"), TKVDataType::String, 7);
    vtTable.AddField(QStringLiteral("usar_de_para"), TKVDataType::String, 3);
    vtTable.AddField(QStringLiteral("email"), TKVDataType::String, 100);
    vtTable.AddField(QStringLiteral("Endereco"), TKVDataType::String, 80);
    vtTable.AddField(QStringLiteral("bairro"), TKVDataType::String, 20);
    vtTable.AddField(QStringLiteral("numero"), TKVDataType::String, 10);
    vtTable.AddField(QStringLiteral("complemento"), TKVDataType::String, 15);
    vtTable.AddField(QStringLiteral("cep"), TKVDataType::String, 8);
    vtTable.AddField(QStringLiteral("id_uf"), TKVDataType::String, 2);
    vtTable.AddField(QStringLiteral("DTRegistro"), TKVDataType::Date);

    QWidget *area = ClientArea();
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(10, 10, 10, 6);
    int row = 0;
    // Uses the current value of row, captured by reference. The last widget or layout added to a
    // line advances it with row++, so a label must be added before that.
    auto label = [&](const QString &text) { grid->addWidget(new QLabel(text, area), row, 0); };

    label(QStringLiteral("Registro na ANS:"));
    m_dbeIdOperadora = EditorComPesquisa(area, 7, [this] { dbeId_OperadoraPropertiesButtonClick(); });
    m_dbeIdOperadora->setObjectName(u"dbeIdOperadora"_s);
    m_dbeIdOperadora->setFixedWidth(110);
    m_btnOperadoraNuvem = new QToolButton(area);
    m_btnOperadoraNuvem->setObjectName(u"btnOperadoraNuvem"_s);
    m_btnOperadoraNuvem->setIcon(icon("KV_CLOUD16"));
    // Clicking the button leaves the focus in the registration editor, so the click does not set
    // off the focus-out load of the last quarter before the query.
    m_btnOperadoraNuvem->setFocusPolicy(Qt::NoFocus);
    m_imgInfo = new QLabel(area);
    m_imgInfo->setObjectName(u"imgInfo"_s);
    auto *linhaRegistro = new QHBoxLayout();
    linhaRegistro->addWidget(m_dbeIdOperadora);
    linhaRegistro->addWidget(m_btnOperadoraNuvem);
    linhaRegistro->addWidget(m_imgInfo);
    linhaRegistro->addStretch(1);
    grid->addLayout(linhaRegistro, row++, 1, 1, 2);

    label(QStringLiteral("CNPJ:"));
    m_dbeCpfCnpj = new QLineEdit(area);
    m_dbeCpfCnpj->setObjectName(u"dbeCpfCnpj"_s);
    // The mask's separators are part of text(), so gravarEditores strips them before storing.
    m_dbeCpfCnpj->setInputMask(QStringLiteral("00.000.000/0000-00; "));
    m_dbeCpfCnpj->setFixedWidth(150);
    grid->addWidget(m_dbeCpfCnpj, row++, 1, 1, 2, Qt::AlignLeft);
    label(QStringLiteral("Razão Social:"));
    m_dbeNome = new QLineEdit(area);
    m_dbeNome->setObjectName(u"dbeNome"_s);
    KVCampoLimitado::Limitar(m_dbeNome, 60);
    grid->addWidget(m_dbeNome, row++, 1, 1, 2);
    label(QStringLiteral("Nome Fantasia:"));
    m_dbeNomeFantasia = new QLineEdit(area);
    m_dbeNomeFantasia->setObjectName(u"dbeNomeFantasia"_s);
    KVCampoLimitado::Limitar(m_dbeNomeFantasia, 60);
    grid->addWidget(m_dbeNomeFantasia, row++, 1, 1, 2);

    label(QStringLiteral("Natureza Jurídica:"));
    m_dbeIdNaturezaJuridica = EditorComPesquisa(area, 5, [this] { dbeId_Natureza_JuridicaPropertiesButtonClick(); });
    m_dbeIdNaturezaJuridica->setObjectName(u"dbeIdNaturezaJuridica"_s);
    m_pNaturezaJuridica = PainelDescricao(area);
    m_pNaturezaJuridica->setObjectName(u"pNaturezaJuridica"_s);
    grid->addWidget(m_dbeIdNaturezaJuridica, row, 1);
    grid->addWidget(m_pNaturezaJuridica, row++, 2);
    label(QStringLiteral("Modalidade:"));
    m_dbeIdModalidade = EditorComPesquisa(area, 7, [this] { dbeId_ModalidadePropertiesButtonClick(); });
    m_dbeIdModalidade->setObjectName(u"dbeIdModalidade"_s);
    m_pModalidade = PainelDescricao(area);
    m_pModalidade->setObjectName(u"pModalidade"_s);
    grid->addWidget(m_dbeIdModalidade, row, 1);
    grid->addWidget(m_pModalidade, row++, 2);
    label(QStringLiteral("Segmentação:"));
    m_dbeIdSegmentacao = EditorComPesquisa(area, 7, [this] { dbeId_SegmentacaoPropertiesButtonClick(); });
    m_dbeIdSegmentacao->setObjectName(u"dbeIdSegmentacao"_s);
    m_pSegmentacao = PainelDescricao(area);
    m_pSegmentacao->setObjectName(u"pSegmentacao"_s);
    grid->addWidget(m_dbeIdSegmentacao, row, 1);
    grid->addWidget(m_pSegmentacao, row++, 2);
    for (QLineEdit *e : {m_dbeIdNaturezaJuridica, m_dbeIdModalidade, m_dbeIdSegmentacao}) {
        e->setToolTip(QStringLiteral("F5 para pesquisar"));
        e->setFixedWidth(110);
    }
    m_dbeIdOperadora->setToolTip(QStringLiteral("F5 para pesquisar"));

    auto *segundo = new QFrame(area);
    segundo->setFrameShape(QFrame::StyledPanel);
    auto *linha = new QHBoxLayout(segundo);
    linha->addWidget(new QLabel(QStringLiteral("Trimestre:"), segundo));
    m_dbcTrimestre = new QComboBox(segundo);
    m_dbcTrimestre->setObjectName(u"dbcTrimestre"_s);
    m_dbcTrimestre->setEditable(false);
    m_dbcTrimestre->setFixedWidth(90);
    linha->addWidget(m_dbcTrimestre);
    m_pAutogestao = new QWidget(segundo);
    m_pAutogestao->setObjectName(u"pAutogestao"_s);
    auto *spc = new QHBoxLayout(m_pAutogestao);
    spc->setContentsMargins(0, 0, 0, 0);
    spc->addWidget(new QLabel(QStringLiteral("Autogestão / SPC ?"), m_pAutogestao));
    m_dbcSpc = new QComboBox(m_pAutogestao);
    m_dbcSpc->setObjectName(u"dbcSpc"_s);
    // The order matters: lerEditores and ControlarAutogestao select "Sim" by index 0 and "Não" by
    // index 1.
    m_dbcSpc->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    spc->addWidget(m_dbcSpc);
    linha->addWidget(m_pAutogestao);
    m_chkTrimestreAnterior = new QCheckBox(QStringLiteral("Copiar dados do Trimestre Anterior  (se Existir) "),
                                           segundo);
    m_chkTrimestreAnterior->setObjectName(u"chkTrimestreAnterior"_s);
    m_chkTrimestreAnterior->setChecked(true);
    linha->addWidget(m_chkTrimestreAnterior);
    m_cbxComboBox1 = new QComboBox(segundo);
    m_cbxComboBox1->setObjectName(u"cbxComboBox1"_s);
    m_cbxComboBox1->setEnabled(false);
    m_cbxComboBox1->setFocusPolicy(Qt::NoFocus);
    m_cbxComboBox1->setFixedWidth(90);
    linha->addWidget(m_cbxComboBox1);
    m_imgDTRegistro = new QLabel(segundo);
    m_imgDTRegistro->setObjectName(u"imgDTRegistro"_s);
    linha->addWidget(m_imgDTRegistro);
    linha->addStretch(1);
    grid->addWidget(segundo, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);

    connect(m_btnOperadoraNuvem, &QToolButton::clicked, this, [this] { btnOperadoraNuvemClick(); });
    // Keeps the description in step with typing as well as with the lookup. lerEditores blocks
    // this signal, so its callers refresh the description themselves.
    connect(m_dbeIdModalidade, &QLineEdit::textChanged, this, [this] {
        if (m_shown)
            carregarDescricao(m_pModalidade, "tb_modalidade", "id_modalidade", m_dbeIdModalidade->text());
    });
    // The new quarter can change whether the Autogestão question applies and which quarters can
    // serve as the base, so both are worked out again.
    connect(m_dbcTrimestre, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_shown)
            return;
        ControlarAutogestao();
        CarregarTrimestreBase();
    });
    // Only these widgets reach eventFilter; an editor that needs work on a focus change must be
    // added here as well as there.
    for (QWidget *w : std::initializer_list<QWidget *>{m_dbeIdOperadora,
                                                       m_dbeNome,
                                                       m_dbeIdNaturezaJuridica,
                                                       m_dbeIdModalidade,
                                                       m_dbeIdSegmentacao,
                                                       m_dbcTrimestre})
        w->installEventFilter(this);
}

QString TFrmNovaCompetencia::registroDigitado() const
{
    return QString(m_dbeIdOperadora->text()).remove(QLatin1Char('-'));
}

QString TFrmNovaCompetencia::trimestreEscolhido() const
{
    // The list shows the quarter with a slash and vtTable stores that text; the calls that need it
    // without one take it from here.
    return TZQCompetenciaBase::ExcluirBarra(m_dbcTrimestre->currentText());
}

// Needs a current record, which formShow provides. It ends with Post, so a caller that goes on
// changing fields has to call Edit again.
void TFrmNovaCompetencia::gravarEditores()
{
    // The table may already be open for editing or inserting; Edit is called only when it is not.
    if (vtTable.State() != TKVDataSetState::Edit && vtTable.State() != TKVDataSetState::Insert)
        vtTable.Edit();
    vtTable.SetFieldByName(QStringLiteral("id_operadora"), KVString::Trim(registroDigitado()));
    // "00.000.000/0001-00" has 18 characters and becomes the 14 digits "00000000000100", the width
    // of the field.
    vtTable.SetFieldByName(QStringLiteral("cpf_cnpj"), KVString::RetornaNumerico(m_dbeCpfCnpj->text()));
    vtTable.SetFieldByName(QStringLiteral("Nome"), m_dbeNome->text());
    vtTable.SetFieldByName(QStringLiteral("nome_fantasia"), m_dbeNomeFantasia->text());
    vtTable.SetFieldByName(QStringLiteral("id_natureza_juridica"), KVString::Trim(m_dbeIdNaturezaJuridica->text()));
    vtTable.SetFieldByName(QStringLiteral("id_modalidade"), KVString::Trim(m_dbeIdModalidade->text()));
    vtTable.SetFieldByName(QStringLiteral("id_segmentacao"), KVString::Trim(m_dbeIdSegmentacao->text()));
    vtTable.SetFieldByName(QStringLiteral("id_trimestre"), m_dbcTrimestre->currentText());
    // isVisibleTo asks whether the panel itself has been hidden, even while the dialog is not on
    // screen yet. With a hidden panel the stored value is kept and the combo box is ignored.
    vtTable.SetFieldByName(QStringLiteral("usar_de_para"),
                           m_pAutogestao->isVisibleTo(this) ? m_dbcSpc->currentText() : campo("usar_de_para"));
    vtTable.Post();
}

void TFrmNovaCompetencia::lerEditores()
{
    // Without the blocker, setting the modality below would run its textChanged handler and a
    // description lookup in the middle of the copying.
    const QSignalBlocker block(m_dbeIdModalidade);
    m_dbeIdOperadora->setText(campo("id_operadora"));
    m_dbeCpfCnpj->setText(campo("cpf_cnpj"));
    m_dbeNome->setText(campo("Nome"));
    m_dbeNomeFantasia->setText(campo("nome_fantasia"));
    m_dbeIdNaturezaJuridica->setText(campo("id_natureza_juridica"));
    m_dbeIdModalidade->setText(campo("id_modalidade"));
    m_dbeIdSegmentacao->setText(campo("id_segmentacao"));
    // Anything other than "Sim", an empty value included, selects "Não".
    m_dbcSpc->setCurrentIndex(KVString::Equals(campo("usar_de_para"), QStringLiteral("Sim")) ? 0 : 1);
}

QString TFrmNovaCompetencia::campo(const char *name) const
{
    const QVariant v = vtTable.FieldByName(QLatin1String(name));
    return v.isNull() ? QString() : v.toString();
}

// Opens and posts the record itself, so it must not be called halfway through another edit, which
// it would post early. Fields that belong together are written within one Edit and Post, as in
// CarregarUltimoTrimestre.
void TFrmNovaCompetencia::setCampo(const char *name, const QVariant &value)
{
    vtTable.Edit();
    vtTable.SetFieldByName(QLatin1String(name), value);
    vtTable.Post();
}

void TFrmNovaCompetencia::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    if (m_shown)
        return;
    // Qt does not support exceptions leaving an event handler, so a failed load ends in a message
    // and the dialog stays usable.
    try {
        formShow();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
    }
    // Set after a failure too: the filling is not tried again, and the focus and change handlers
    // work from now on.
    m_shown = true;
}

void TFrmNovaCompetencia::formShow()
{
    for (QLabel *img : {m_imgInfo, m_imgDTRegistro}) {
        KVRes::PrepareImage(img);
        img->setPixmap(QPixmap::fromImage(KVRes::LoadImage(QStringLiteral("KV_FASTINFO16"))));
    }
    m_imgInfo->setToolTip(QStringLiteral("Utilize o botão para carregar os dados da nuvem") + QLatin1Char('\n') +
                          QStringLiteral("referente ao Registro ANS informado."));
    m_imgDTRegistro->setToolTip(QStringLiteral("Este trimestre está cadastrado no seu banco de dados e servirá de base "
                                               "para novo trimestre a ser cadastrado"));

    vtTable.Open();
    // The rest of the dialog edits the current record, so one empty record is added when there is
    // none.
    if (vtTable.RecordCount() == 0) {
        vtTable.Append();
        vtTable.Post();
    }
    setCampo("usar_de_para", QStringLiteral("Não"));
    setCampo("id_operadora", Var(KVAppVars::IdOperadora));
    // Must come before CarregarUltimoTrimestre, which reads the registration number from the
    // editor and not from the table.
    lerEditores();
    CarregarUltimoTrimestre();
    // Repeated here because CarregarUltimoTrimestre returns before its own refresh when the
    // operator has no stored quarter.
    carregarDescricoes();
    CarregarComboCompetencias();
    CarregarTrimestreBase();
    // CarregarUltimoTrimestre may have run this already, but the quarter list was still empty
    // then; now the chosen quarter counts.
    ControlarAutogestao();
    m_dbeIdOperadora->setFocus();
}

void TFrmNovaCompetencia::CarregarComboCompetencias()
{
    // Clearing, filling and selecting would each report a changed index, and the handler would
    // work with a half-filled list.
    const QSignalBlocker block(m_dbcTrimestre);
    m_dbcTrimestre->clear();
    m_dbcTrimestre->addItems(
        TCompetenciaTrimestral::GetLista(QStringLiteral("200701"), QStringLiteral("203004"), true));
    const QString hoje = TCompetenciaTrimestral::DataParaCompetencia(QDate::currentDate(), true);
    // findText gives -1 when today's quarter is outside the list; nothing is then selected and the
    // stored quarter is empty.
    m_dbcTrimestre->setCurrentIndex(m_dbcTrimestre->findText(hoje));
    setCampo("id_trimestre", m_dbcTrimestre->currentText());
}

void TFrmNovaCompetencia::CarregarTrimestreBase()
{
    // Display only: the quarter whose data serves as the base of the new one.
    m_cbxComboBox1->clear();
    // TrimestresBase receives this variable along with the chosen quarter, and its value is used
    // as the index to select; an empty list skips the selection.
    int selecionado = 0;
    m_cbxComboBox1->addItems(TNovaCompetencia::TrimestresBase(trimestreEscolhido(), selecionado));
    if (m_cbxComboBox1->count() > 0)
        m_cbxComboBox1->setCurrentIndex(selecionado);
}

// Brings in the latest stored data of the operator in the registration editor. Runs at opening,
// after the operator lookup and whenever the focus leaves that editor, and replaces the other
// editors' contents only when a stored quarter is found.
void TFrmNovaCompetencia::CarregarUltimoTrimestre()
{
    const QString registro = TNovaCompetencia::NormalizarRegistro(registroDigitado());
    // The typed text is saved first and the normalised number is written over it afterwards; in
    // the other order gravarEditores would put the raw text back.
    gravarEditores();
    setCampo("id_operadora", registro);
    m_dbeIdOperadora->setText(registro);
    TOperadoraModel ultimo;
    // With no stored quarter the typed values stay, and only the registration number has been
    // normalised.
    if (!TNovaCompetencia::CarregarUltimoTrimestre(registro, ultimo))
        return;
    vtTable.Edit();
    for (const char *f : {"Nome",
                          "nome_fantasia",
                          "cpf_cnpj",
                          "id_modalidade",
                          "id_natureza_juridica",
                          "id_segmentacao",
                          "usar_de_para"})
        vtTable.SetFieldByName(QLatin1String(f), ultimo.AsString(QLatin1String(f)));
    // The e-mail and the address are never taken from a stored quarter.
    const QDate registroData = ultimo.AsDate(QStringLiteral("DTRegistro"));
    // An invalid date is not written, so the field keeps the value it had.
    if (registroData.isValid())
        vtTable.SetFieldByName(QStringLiteral("DTRegistro"), registroData);
    vtTable.Post();
    // The editors must show the new record before ControlarAutogestao runs, because that method
    // starts by copying the editors back into the table and would otherwise undo the load.
    lerEditores();
    carregarDescricoes();
    ControlarAutogestao();
}

void TFrmNovaCompetencia::carregarDescricao(QLabel *panel, const char *table, const char *key, const QString &value)
{
    panel->setText(TNovaCompetencia::Descricao(table, key, value));
}

void TFrmNovaCompetencia::carregarDescricoes()
{
    // clang-format off
    carregarDescricao(m_pNaturezaJuridica, "tb_natureza_juridica", "id_natureza_juridica",
                      m_dbeIdNaturezaJuridica->text());
    carregarDescricao(m_pModalidade, "tb_modalidade", "id_modalidade", m_dbeIdModalidade->text());
    carregarDescricao(m_pSegmentacao, "tb_segmentacao", "id_segmentacao", m_dbeIdSegmentacao->text());
    // clang-format on
}

// Decides whether the Autogestão question applies to the entered operator and quarter, and shows
// or hides its panel. It also saves the editors to vtTable, so editors that are out of date would
// overwrite the record.
void TFrmNovaCompetencia::ControlarAutogestao()
{
    gravarEditores();
    TOperadoraModel model;
    model.GetValuesFromDataset(vtTable);
    // The dataset holds the quarter as the list shows it; the model needs it without the slash for
    // the check.
    model.SetValue(QStringLiteral("id_trimestre"), trimestreEscolhido());
    const bool spc = TOperadoraDAL().Controlar_SPC(model);
    // The answer is reset in the table and in the combo box, since gravarEditores keeps the stored
    // value while the panel is hidden; an earlier "Sim" would otherwise survive.
    if (!spc) {
        setCampo("usar_de_para", QStringLiteral("Não"));
        m_dbcSpc->setCurrentIndex(1);
    }
    m_pAutogestao->setVisible(spc);
}

void TFrmNovaCompetencia::dbeId_OperadoraPropertiesButtonClick()
{
    const QString id = TFOLTRAPesquisa::Operadora();
    // An empty result means nothing was chosen, and the editors stay as they are; the other
    // lookups do the same.
    if (id.isEmpty())
        return;
    m_dbeIdOperadora->setText(id);
    // Setting the text does not load anything by itself, so the load done on leaving the editor is
    // called here.
    CarregarUltimoTrimestre();
}

void TFrmNovaCompetencia::dbeId_Natureza_JuridicaPropertiesButtonClick()
{
    const QString id = TFOLTRAPesquisa::NaturezaJuridica();
    if (id.isEmpty())
        return;
    m_dbeIdNaturezaJuridica->setText(id);
    carregarDescricao(m_pNaturezaJuridica, "tb_natureza_juridica", "id_natureza_juridica", id);
}

void TFrmNovaCompetencia::dbeId_ModalidadePropertiesButtonClick()
{
    const QString id = TFOLTRAPesquisa::Modalidade();
    if (id.isEmpty())
        return;
    m_dbeIdModalidade->setText(id);
    carregarDescricao(m_pModalidade, "tb_modalidade", "id_modalidade", id);
}

void TFrmNovaCompetencia::dbeId_SegmentacaoPropertiesButtonClick()
{
    // The current modality goes into the lookup, so the segmentations offered can depend on what
    // is entered above.
    const QString id = TFOLTRAPesquisa::Segmentacao(m_dbeIdModalidade->text());
    if (id.isEmpty())
        return;
    m_dbeIdSegmentacao->setText(id);
    carregarDescricao(m_pSegmentacao, "tb_segmentacao", "id_segmentacao", id);
}

// Fills the dialog from the online query for the typed registration number. With no number, a
// failed query or no match, a message is shown and the record stays unchanged.
void TFrmNovaCompetencia::btnOperadoraNuvemClick()
{
    const QString registro = KVString::Trim(registroDigitado());
    if (registro.isEmpty()) {
        KVWindows::MessageBox(QStringLiteral("Informe o Registro ANS para obter os dados a partir do KELVORA Nimbrel."),
                              QStringLiteral("Registro ANS Não Informado"),
                              KVMsg::IconWarning);
        return;
    }
    m_btnOperadoraNuvem->setEnabled(false);
    // The destructor enables the button again on each way out of the method, early returns and
    // exceptions included.
    struct Reativar {
        QToolButton *b;
        ~Reativar() { b->setEnabled(true); }
    } reativar{m_btnOperadoraNuvem};

    const TConsultaOperadoraANS consulta = ConsultaOperadoraANS::Consultar(registro);
    // A true answer means the failure has been dealt with there, so the "not found" message below
    // must not follow it.
    if (ConsultaOperadoraANS::InformarFalha(consulta))
        return;
    if (!consulta.Encontrada()) {
        KVWindows::MessageBox(QStringLiteral("Não foram encontrados dados para o Registro ANS ") +
                                  KVString::FormatMask(registro, TFormatMask::fmRegistroANS) + QStringLiteral("."),
                              QStringLiteral("Registro ANS não encontrado"),
                              KVMsg::IconWarning);
        return;
    }
    // The table belongs to consulta, which lives to the end of this method; the pointer must not
    // be kept longer.
    TKVMemTable *dados = consulta.Dados.get();
    try {
        dados->First();
        // Saves the editors first so that values the answer does not replace, such as the chosen
        // quarter, are kept.
        gravarEditores();
        vtTable.Edit();
        // Cleared so that nothing of the previous operator remains. The legal nature and the
        // segmentation are not filled from the answer below, so they stay empty for the user to
        // enter.
        for (const char *f :
             {"cpf_cnpj", "Nome", "nome_fantasia", "id_natureza_juridica", "id_modalidade", "id_segmentacao"})
            vtTable.SetFieldByName(QLatin1String(f), QString());
        vtTable.SetFieldByName(QStringLiteral("id_operadora"), Texto(*dados, "OperadoraID"));
        vtTable.SetFieldByName(QStringLiteral("cpf_cnpj"), Texto(*dados, "CNPJ"));
        vtTable.SetFieldByName(QStringLiteral("Nome"), Texto(*dados, "RazaoSocial"));
        vtTable.SetFieldByName(QStringLiteral("nome_fantasia"), Texto(*dados, "NomeFantasia"));
        vtTable.SetFieldByName(QStringLiteral("email"), Texto(*dados, "Email"));
        vtTable.SetFieldByName(QStringLiteral("Endereco"), Texto(*dados, "Endereco"));
        vtTable.SetFieldByName(QStringLiteral("numero"), Texto(*dados, "EnderecoNumero"));
        vtTable.SetFieldByName(QStringLiteral("complemento"), Texto(*dados, "EnderecoComplemento"));
        vtTable.SetFieldByName(QStringLiteral("bairro"), Texto(*dados, "Bairro"));
        vtTable.SetFieldByName(QStringLiteral("cep"), Texto(*dados, "CEP"));
        vtTable.SetFieldByName(QStringLiteral("id_modalidade"), Texto(*dados, "ModalidadeID"));
        vtTable.SetFieldByName(QStringLiteral("id_uf"), Texto(*dados, "UF"));
        vtTable.Post();
        lerEditores();
        // The old descriptions belong to the previous codes, and lerEditores refreshes none of
        // them. Only the modality can have a new code here, so only its description is looked up.
        for (QLabel *p : {m_pNaturezaJuridica, m_pModalidade, m_pSegmentacao})
            p->setText(QStringLiteral("?"));
        if (!m_dbeIdModalidade->text().isEmpty())
            carregarDescricao(m_pModalidade, "tb_modalidade", "id_modalidade", m_dbeIdModalidade->text());
    } catch (const std::exception &e) {
        // An error between Edit and Post leaves the record open for editing; Cancel drops the
        // partial changes so that later edits start from the previous values.
        if (vtTable.State() == TKVDataSetState::Edit)
            vtTable.Cancel();
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro de Conexão"), KVMsg::IconWarning);
    }
}

void TFrmNovaCompetencia::AvisarTrimestreAnterior(const QString &trimestre)
{
    // An empty text means there is nothing to warn about, and no window opens.
    const QString aviso = TNovaCompetencia::AvisoTrimestreAnterior(campo("id_operadora"), trimestre);
    if (!aviso.isEmpty())
        KVWindows::MessageBox(aviso, QStringLiteral("Trimestre anterior não cadastrado"), KVMsg::IconWarning);
}

// Works in three stages with different outcomes: an error while collecting or validating, or while
// creating, keeps the dialog open with the entered data, whereas an error in the final notice does
// not, because the quarter exists by then.
void TFrmNovaCompetencia::btnOKClick()
{
    QString trimestre;
    TOperadora operadora;
    try {
        // The model is filled from vtTable and not from the editors, so the editors must be saved
        // before it is read.
        gravarEditores();
        operadora.Model().GetValuesFromDataset(vtTable);
        TKVAlertList alertas;
        if (!TNovaCompetencia::Validar(operadora.Model(), alertas)) {
            KVWindows::AlertBox(alertas, QStringLiteral("Erro ao criar Operadora/Trimestre"));
            return;
        }
        trimestre = trimestreEscolhido();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
        return;
    }

    // The dialog stays open when creation fails, so the user can correct the data and press OK
    // again.
    try {
        TNovaCompetencia::Criar(operadora.Model(), trimestre, m_chkTrimestreAnterior->isChecked());
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QStringLiteral("Erro ao salvar os dados.") + QStringLiteral("\r\n") +
                                  QString::fromUtf8(e.what()),
                              QStringLiteral("Erro"),
                              KVMsg::IconWarning);
        return;
    }
    // Creation has succeeded at this point, so a failure of the notice is only reported and the
    // dialog still closes with mrOk.
    try {
        AvisarTrimestreAnterior(trimestre);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
    }
    done(KVModalResult::mrOk);
}

// F5 opens the lookup of the editor that has the focus. True tells the caller that the key was
// used; F5 elsewhere and other keys go on to the base class.
bool TFrmNovaCompetencia::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        QWidget *focus = focusWidget();
        if (focus == m_dbeIdOperadora)
            dbeId_OperadoraPropertiesButtonClick();
        else if (focus == m_dbeIdNaturezaJuridica)
            dbeId_Natureza_JuridicaPropertiesButtonClick();
        else if (focus == m_dbeIdModalidade)
            dbeId_ModalidadePropertiesButtonClick();
        else if (focus == m_dbeIdSegmentacao)
            dbeId_SegmentacaoPropertiesButtonClick();
        else
            return TKVfrmDialog::FormKeyDown(event);
        return true;
    }
    return TKVfrmDialog::FormKeyDown(event);
}

bool TFrmNovaCompetencia::eventFilter(QObject *watched, QEvent *event)
{
    // Focus changes during the first filling, and those that come while the dialog is not visible,
    // start no lookups.
    if (m_shown && isVisible() && (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn)) {
        try {
            if (watched == m_dbcTrimestre) {
                // Enter closes the open list instead of moving on.
                SetKeyEnter(event->type() == QEvent::FocusOut);
            } else if (event->type() == QEvent::FocusOut) {
                // Leaving the registration editor reloads the operator's last quarter. Leaving the
                // name copies it to the trade name only if that is blank, so a typed trade name is
                // kept. Leaving the modality only updates the Autogestão panel, because its
                // description already follows the typing.
                if (watched == m_dbeIdOperadora)
                    CarregarUltimoTrimestre();
                else if (watched == m_dbeNome && KVString::Trim(m_dbeNomeFantasia->text()).isEmpty())
                    m_dbeNomeFantasia->setText(m_dbeNome->text());
                else if (watched == m_dbeIdNaturezaJuridica)
                    carregarDescricao(m_pNaturezaJuridica,
                                      "tb_natureza_juridica",
                                      "id_natureza_juridica",
                                      m_dbeIdNaturezaJuridica->text());
                else if (watched == m_dbeIdModalidade)
                    ControlarAutogestao();
                else if (watched == m_dbeIdSegmentacao) {
                    ControlarAutogestao();
                    carregarDescricao(m_pSegmentacao, "tb_segmentacao", "id_segmentacao", m_dbeIdSegmentacao->text());
                }
            }
        } catch (const std::exception &e) {
            // Errors from the database lookups stop here, since they must not pass through Qt's
            // event delivery.
            KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
        }
    }
    // The event is only observed: the base class still receives it and decides whether it goes
    // further, so the widgets keep their normal focus behaviour.
    return TKVfrmDialog::eventFilter(watched, event);
}
