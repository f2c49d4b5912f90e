#include "shell/ui/navigation/frm_nova_competencia.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/ans_operadora.h"
#include "framework/net/kv_api_server_client.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "shell/core/nova_competencia.h"
#include "entities/ui/lookup/foltra_pesquisa.h"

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

namespace {
QIcon icon(const char *name)
{
    return KVRes::LoadIcon(QLatin1String(name));
}

QString Var(const QString &name)
{
    TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(name) ? app->GetVar(name).toString() : QString();
}

// A code editor with its lookup button at the right.
QLineEdit *EditorComPesquisa(QWidget *parent, int maxLength, const std::function<void()> &pesquisa)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    QAction *action = edit->addAction(icon("KV_FIND16"), QLineEdit::TrailingPosition);
    QObject::connect(action, &QAction::triggered, edit, pesquisa);
    return edit;
}

QLabel *PainelDescricao(QWidget *parent)
{
    auto *panel = new QLabel(QStringLiteral("?"), parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumWidth(300);
    return panel;
}

QString Texto(const TKVDataSet &table, const char *field)
{
    const int i = table.FieldIndex(QLatin1String(field));
    if (i < 0)
        return QString();
    const QVariant v = table.FieldValue(i);
    return v.isNull() ? QString() : v.toString();
}
} // namespace

TFrmNovaCompetencia::TFrmNovaCompetencia(QWidget *parent) : TKVfrmDialog(parent)
{
    // The selection dialog frees this one after reading its result.
    setAttribute(Qt::WA_DeleteOnClose, false);
    SetCentreOnMainWindow(true);
    setWindowTitle(QStringLiteral("Nova Operadora e Trimestre"));
    resize(654, 285);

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
    auto label = [&](const QString &text) {
        grid->addWidget(new QLabel(text, area), row, 0);
    };

    label(QStringLiteral("Registro na ANS:"));
    dbeId_Operadora = EditorComPesquisa(area, 7, [this] { dbeId_OperadoraPropertiesButtonClick(); });
    dbeId_Operadora->setFixedWidth(110);
    btnOperadoraNuvem = new QToolButton(area);
    btnOperadoraNuvem->setIcon(icon("KV_CLOUD16"));
    btnOperadoraNuvem->setFocusPolicy(Qt::NoFocus);
    imgInfo = new QLabel(area);
    auto *linhaRegistro = new QHBoxLayout();
    linhaRegistro->addWidget(dbeId_Operadora);
    linhaRegistro->addWidget(btnOperadoraNuvem);
    linhaRegistro->addWidget(imgInfo);
    linhaRegistro->addStretch(1);
    grid->addLayout(linhaRegistro, row++, 1, 1, 2);

    label(QStringLiteral("CNPJ:"));
    dbeCpf_Cnpj = new QLineEdit(area);
    dbeCpf_Cnpj->setInputMask(QStringLiteral("00.000.000/0000-00; "));
    dbeCpf_Cnpj->setFixedWidth(150);
    grid->addWidget(dbeCpf_Cnpj, row++, 1, 1, 2, Qt::AlignLeft);
    label(QStringLiteral("Razão Social:"));
    dbeNome = new QLineEdit(area);
    dbeNome->setMaxLength(60);
    grid->addWidget(dbeNome, row++, 1, 1, 2);
    label(QStringLiteral("Nome Fantasia:"));
    dbeNome_Fantasia = new QLineEdit(area);
    dbeNome_Fantasia->setMaxLength(60);
    grid->addWidget(dbeNome_Fantasia, row++, 1, 1, 2);

    label(QStringLiteral("Natureza Jurídica:"));
    dbeId_Natureza_Juridica = EditorComPesquisa(area, 5, [this] { dbeId_Natureza_JuridicaPropertiesButtonClick(); });
    PNatureza_Juridica = PainelDescricao(area);
    grid->addWidget(dbeId_Natureza_Juridica, row, 1);
    grid->addWidget(PNatureza_Juridica, row++, 2);
    label(QStringLiteral("Modalidade:"));
    dbeId_Modalidade = EditorComPesquisa(area, 7, [this] { dbeId_ModalidadePropertiesButtonClick(); });
    PModalidade = PainelDescricao(area);
    grid->addWidget(dbeId_Modalidade, row, 1);
    grid->addWidget(PModalidade, row++, 2);
    label(QStringLiteral("Segmentação:"));
    dbeId_Segmentacao = EditorComPesquisa(area, 7, [this] { dbeId_SegmentacaoPropertiesButtonClick(); });
    PSegmentacao = PainelDescricao(area);
    grid->addWidget(dbeId_Segmentacao, row, 1);
    grid->addWidget(PSegmentacao, row++, 2);
    for (QLineEdit *e : {dbeId_Natureza_Juridica, dbeId_Modalidade, dbeId_Segmentacao}) {
        e->setToolTip(QStringLiteral("F5 para pesquisar"));
        e->setFixedWidth(110);
    }
    dbeId_Operadora->setToolTip(QStringLiteral("F5 para pesquisar"));

    auto *segundo = new QFrame(area);
    segundo->setFrameShape(QFrame::StyledPanel);
    auto *linha = new QHBoxLayout(segundo);
    linha->addWidget(new QLabel(QStringLiteral("Trimestre:"), segundo));
    dbcTrimestre = new QComboBox(segundo);
    dbcTrimestre->setEditable(false);
    dbcTrimestre->setFixedWidth(90);
    linha->addWidget(dbcTrimestre);
    PAutogestao = new QWidget(segundo);
    auto *spc = new QHBoxLayout(PAutogestao);
    spc->setContentsMargins(0, 0, 0, 0);
    spc->addWidget(new QLabel(QStringLiteral("Autogestão / SPC ?"), PAutogestao));
    dbcSpc = new QComboBox(PAutogestao);
    dbcSpc->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    spc->addWidget(dbcSpc);
    linha->addWidget(PAutogestao);
    chkTrimestre_Anterior = new QCheckBox(QStringLiteral("Copiar dados do Trimestre Anterior  (se Existir) "), segundo);
    chkTrimestre_Anterior->setChecked(true);
    linha->addWidget(chkTrimestre_Anterior);
    cbxComboBox1 = new QComboBox(segundo);
    cbxComboBox1->setEnabled(false);
    cbxComboBox1->setFocusPolicy(Qt::NoFocus);
    cbxComboBox1->setFixedWidth(90);
    linha->addWidget(cbxComboBox1);
    imgDTRegistro = new QLabel(segundo);
    linha->addWidget(imgDTRegistro);
    linha->addStretch(1);
    grid->addWidget(segundo, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);

    connect(btnOperadoraNuvem, &QToolButton::clicked, this, [this] { btnOperadoraNuvemClick(); });
    connect(dbeId_Modalidade, &QLineEdit::textChanged, this, [this] {
        if (m_shown)
            carregarDescricao(PModalidade, "tb_modalidade", "id_modalidade", dbeId_Modalidade->text());
    });
    connect(dbcTrimestre, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_shown)
            return;
        ControlarAutogestao();
        CarregarTrimestreBase();
    });
    for (QWidget *w : std::initializer_list<QWidget *>{dbeId_Operadora, dbeNome, dbeId_Natureza_Juridica,
                                                       dbeId_Modalidade, dbeId_Segmentacao, dbcTrimestre})
        w->installEventFilter(this);
}

QString TFrmNovaCompetencia::registroDigitado() const
{
    return QString(dbeId_Operadora->text()).remove(QLatin1Char('-'));
}

QString TFrmNovaCompetencia::trimestreEscolhido() const
{
    return TZQCompetenciaBase::ExcluirBarra(dbcTrimestre->currentText());
}

void TFrmNovaCompetencia::gravarEditores()
{
    if (vtTable.State() != TKVDataSetState::Edit && vtTable.State() != TKVDataSetState::Insert)
        vtTable.Edit();
    vtTable.SetFieldByName(QStringLiteral("id_operadora"), KVString::Trim(registroDigitado()));
    vtTable.SetFieldByName(QStringLiteral("cpf_cnpj"), KVString::RetornaNumerico(dbeCpf_Cnpj->text()));
    vtTable.SetFieldByName(QStringLiteral("Nome"), dbeNome->text());
    vtTable.SetFieldByName(QStringLiteral("nome_fantasia"), dbeNome_Fantasia->text());
    vtTable.SetFieldByName(QStringLiteral("id_natureza_juridica"), KVString::Trim(dbeId_Natureza_Juridica->text()));
    vtTable.SetFieldByName(QStringLiteral("id_modalidade"), KVString::Trim(dbeId_Modalidade->text()));
    vtTable.SetFieldByName(QStringLiteral("id_segmentacao"), KVString::Trim(dbeId_Segmentacao->text()));
    vtTable.SetFieldByName(QStringLiteral("id_trimestre"), dbcTrimestre->currentText());
    vtTable.SetFieldByName(QStringLiteral("usar_de_para"),
                           PAutogestao->isVisibleTo(this) ? dbcSpc->currentText() : campo("usar_de_para"));
    vtTable.Post();
}

void TFrmNovaCompetencia::lerEditores()
{
    const QSignalBlocker block(dbeId_Modalidade);
    dbeId_Operadora->setText(campo("id_operadora"));
    dbeCpf_Cnpj->setText(campo("cpf_cnpj"));
    dbeNome->setText(campo("Nome"));
    dbeNome_Fantasia->setText(campo("nome_fantasia"));
    dbeId_Natureza_Juridica->setText(campo("id_natureza_juridica"));
    dbeId_Modalidade->setText(campo("id_modalidade"));
    dbeId_Segmentacao->setText(campo("id_segmentacao"));
    dbcSpc->setCurrentIndex(KVString::Equals(campo("usar_de_para"), QStringLiteral("Sim")) ? 0 : 1);
}

QString TFrmNovaCompetencia::campo(const char *name) const
{
    const QVariant v = vtTable.FieldByName(QLatin1String(name));
    return v.isNull() ? QString() : v.toString();
}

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
    try {
        formShow();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
    }
    m_shown = true;
}

void TFrmNovaCompetencia::formShow()
{
    for (QLabel *img : {imgInfo, imgDTRegistro}) {
        KVRes::PrepareImage(img);
        img->setPixmap(QPixmap::fromImage(KVRes::LoadImage(QStringLiteral("KV_FASTINFO16"))));
    }
    imgInfo->setToolTip(QStringLiteral("Utilize o botão para carregar os dados da nuvem") + QLatin1Char('\n') +
                        QStringLiteral("referente ao Registro ANS informado."));
    imgDTRegistro->setToolTip(QStringLiteral("Este trimestre está cadastrado no seu banco de dados e servirá de base "
                                             "para novo trimestre a ser cadastrado"));

    vtTable.Open();
    if (vtTable.RecordCount() == 0) {
        vtTable.Append();
        vtTable.Post();
    }
    setCampo("usar_de_para", QStringLiteral("Não"));
    setCampo("id_operadora", Var(KVAppVars::IdOperadora));
    lerEditores();
    CarregarUltimoTrimestre();
    carregarDescricoes();
    CarregarComboCompetencias();
    CarregarTrimestreBase();
    ControlarAutogestao();
    dbeId_Operadora->setFocus();
}

void TFrmNovaCompetencia::CarregarComboCompetencias()
{
    const QSignalBlocker block(dbcTrimestre);
    dbcTrimestre->clear();
    dbcTrimestre->addItems(TCompetenciaTrimestral::GetLista(QStringLiteral("200701"), QStringLiteral("203004"), true));
    const QString hoje = TCompetenciaTrimestral::DataParaCompetencia(QDate::currentDate(), true);
    dbcTrimestre->setCurrentIndex(dbcTrimestre->findText(hoje));
    setCampo("id_trimestre", dbcTrimestre->currentText());
}

void TFrmNovaCompetencia::CarregarTrimestreBase()
{
    // Display only: the quarter whose data serves as the base of the new one.
    cbxComboBox1->clear();
    int selecionado = 0;
    cbxComboBox1->addItems(TNovaCompetencia::TrimestresBase(trimestreEscolhido(), selecionado));
    if (cbxComboBox1->count() > 0)
        cbxComboBox1->setCurrentIndex(selecionado);
}

void TFrmNovaCompetencia::CarregarUltimoTrimestre()
{
    const QString registro = TNovaCompetencia::NormalizarRegistro(registroDigitado());
    gravarEditores();
    setCampo("id_operadora", registro);
    dbeId_Operadora->setText(registro);
    TOperadoraModel ultimo;
    if (!TNovaCompetencia::CarregarUltimoTrimestre(registro, ultimo))
        return;
    vtTable.Edit();
    for (const char *f : {"Nome", "nome_fantasia", "cpf_cnpj", "id_modalidade", "id_natureza_juridica",
                          "id_segmentacao", "usar_de_para"})
        vtTable.SetFieldByName(QLatin1String(f), ultimo.AsString(QLatin1String(f)));
    // The e-mail and the address are never taken from a stored quarter.
    const QDate registroData = ultimo.AsDate(QStringLiteral("DTRegistro"));
    if (registroData.isValid())
        vtTable.SetFieldByName(QStringLiteral("DTRegistro"), registroData);
    vtTable.Post();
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
    carregarDescricao(PNatureza_Juridica, "tb_natureza_juridica", "id_natureza_juridica",
                      dbeId_Natureza_Juridica->text());
    carregarDescricao(PModalidade, "tb_modalidade", "id_modalidade", dbeId_Modalidade->text());
    carregarDescricao(PSegmentacao, "tb_segmentacao", "id_segmentacao", dbeId_Segmentacao->text());
}

void TFrmNovaCompetencia::ControlarAutogestao()
{
    gravarEditores();
    TOperadoraModel model;
    model.GetValuesFromDataset(vtTable);
    model.SetValue(QStringLiteral("id_trimestre"), trimestreEscolhido());
    const bool spc = TOperadoraDAL().Controlar_SPC(model);
    if (!spc) {
        setCampo("usar_de_para", QStringLiteral("Não"));
        dbcSpc->setCurrentIndex(1);
    }
    PAutogestao->setVisible(spc);
}

void TFrmNovaCompetencia::dbeId_OperadoraPropertiesButtonClick()
{
    const QString id = TFOLTRAPesquisa::Operadora();
    if (id.isEmpty())
        return;
    dbeId_Operadora->setText(id);
    CarregarUltimoTrimestre();
}

void TFrmNovaCompetencia::dbeId_Natureza_JuridicaPropertiesButtonClick()
{
    const QString id = TFOLTRAPesquisa::NaturezaJuridica();
    if (id.isEmpty())
        return;
    dbeId_Natureza_Juridica->setText(id);
    carregarDescricao(PNatureza_Juridica, "tb_natureza_juridica", "id_natureza_juridica", id);
}

void TFrmNovaCompetencia::dbeId_ModalidadePropertiesButtonClick()
{
    const QString id = TFOLTRAPesquisa::Modalidade();
    if (id.isEmpty())
        return;
    dbeId_Modalidade->setText(id);
    carregarDescricao(PModalidade, "tb_modalidade", "id_modalidade", id);
}

void TFrmNovaCompetencia::dbeId_SegmentacaoPropertiesButtonClick()
{
    const QString id = TFOLTRAPesquisa::Segmentacao(dbeId_Modalidade->text());
    if (id.isEmpty())
        return;
    dbeId_Segmentacao->setText(id);
    carregarDescricao(PSegmentacao, "tb_segmentacao", "id_segmentacao", id);
}

void TFrmNovaCompetencia::btnOperadoraNuvemClick()
{
    const QString registro = KVString::Trim(registroDigitado());
    if (registro.isEmpty()) {
        KVWindows::MessageBox(QStringLiteral("Informe o Registro ANS para obter os dados a partir do KELVORA Nimbrel."),
                              QStringLiteral("Registro ANS Não Informado"), KVMsg::IconWarning);
        return;
    }
    btnOperadoraNuvem->setEnabled(false);
    struct Reativar {
        QToolButton *b;
        ~Reativar() { b->setEnabled(true); }
    } reativar{btnOperadoraNuvem};

    std::unique_ptr<TKVMemTable> dados;
    try {
        TKVAPIServerClient client;
        TNovaCompetencia::ConfigurarCliente(client);
        TANS_Operadora servico(client);
        dados = servico.GetANSOperadora(registro);
        if (servico.HasError()) {
            TKVHttpClientUI::MessageBox(servico.JSONErro());
            return;
        }
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), TKVHttpClientUI::GetMsgTituloErroComunicacao(),
                              KVMsg::IconWarning);
        return;
    }
    if (!dados || dados->RecordCount() == 0) {
        KVWindows::MessageBox(QStringLiteral("Não foram encontrados dados para o Registro ANS ") +
                                  KVString::FormatMask(registro, TFormatMask::fmRegistroANS) + QStringLiteral("."),
                              QStringLiteral("Registro ANS não encontrado"), KVMsg::IconWarning);
        return;
    }
    try {
        dados->First();
        gravarEditores();
        vtTable.Edit();
        for (const char *f : {"cpf_cnpj", "Nome", "nome_fantasia", "id_natureza_juridica", "id_modalidade",
                              "id_segmentacao"})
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
        for (QLabel *p : {PNatureza_Juridica, PModalidade, PSegmentacao})
            p->setText(QStringLiteral("?"));
        if (!dbeId_Modalidade->text().isEmpty())
            carregarDescricao(PModalidade, "tb_modalidade", "id_modalidade", dbeId_Modalidade->text());
    } catch (const std::exception &e) {
        if (vtTable.State() == TKVDataSetState::Edit)
            vtTable.Cancel();
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro de Conexão"), KVMsg::IconWarning);
    }
}

void TFrmNovaCompetencia::AvisarTrimestreAnterior(const QString &trimestre)
{
    const QString aviso = TNovaCompetencia::AvisoTrimestreAnterior(campo("id_operadora"), trimestre);
    if (!aviso.isEmpty())
        KVWindows::MessageBox(aviso, QStringLiteral("Trimestre anterior não cadastrado"), KVMsg::IconWarning);
}

void TFrmNovaCompetencia::btnOKClick()
{
    QString trimestre;
    TOperadora operadora;
    try {
        gravarEditores();
        operadora.Model().GetValuesFromDataset(vtTable);
        if (!operadora.BLL().IsValid(operadora.Model(), true)) {
            KVWindows::AlertBox(operadora.BLL().GetAlertList(), QStringLiteral("Erro ao criar Operadora/Trimestre"));
            return;
        }
        trimestre = trimestreEscolhido();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
        return;
    }

    try {
        TNovaCompetencia::Criar(operadora.Model(), trimestre, chkTrimestre_Anterior->isChecked());
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QStringLiteral("Erro ao salvar os dados.") + QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                              QStringLiteral("Erro"), KVMsg::IconWarning);
        return;
    }
    try {
        AvisarTrimestreAnterior(trimestre);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
    }
    done(KVModalResult::mrOk);
}

bool TFrmNovaCompetencia::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        QWidget *focus = focusWidget();
        if (focus == dbeId_Operadora)
            dbeId_OperadoraPropertiesButtonClick();
        else if (focus == dbeId_Natureza_Juridica)
            dbeId_Natureza_JuridicaPropertiesButtonClick();
        else if (focus == dbeId_Modalidade)
            dbeId_ModalidadePropertiesButtonClick();
        else if (focus == dbeId_Segmentacao)
            dbeId_SegmentacaoPropertiesButtonClick();
        else
            return TKVfrmDialog::FormKeyDown(event);
        return true;
    }
    return TKVfrmDialog::FormKeyDown(event);
}

bool TFrmNovaCompetencia::eventFilter(QObject *watched, QEvent *event)
{
    if (m_shown && isVisible() && (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn)) {
        try {
            if (watched == dbcTrimestre) {
                // Enter closes the open list instead of moving on.
                SetKeyEnter(event->type() == QEvent::FocusOut);
            } else if (event->type() == QEvent::FocusOut) {
                if (watched == dbeId_Operadora)
                    CarregarUltimoTrimestre();
                else if (watched == dbeNome && KVString::Trim(dbeNome_Fantasia->text()).isEmpty())
                    dbeNome_Fantasia->setText(dbeNome->text());
                else if (watched == dbeId_Natureza_Juridica)
                    carregarDescricao(PNatureza_Juridica, "tb_natureza_juridica", "id_natureza_juridica",
                                      dbeId_Natureza_Juridica->text());
                else if (watched == dbeId_Modalidade)
                    ControlarAutogestao();
                else if (watched == dbeId_Segmentacao) {
                    ControlarAutogestao();
                    carregarDescricao(PSegmentacao, "tb_segmentacao", "id_segmentacao", dbeId_Segmentacao->text());
                }
            }
        } catch (const std::exception &e) {
            KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
        }
    }
    return TKVfrmDialog::eventFilter(watched, event);
}
