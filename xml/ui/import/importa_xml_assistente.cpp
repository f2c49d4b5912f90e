/*
 * Drives a three-page import wizard whose subclasses supply Listar and ImportarMarcados. Leaving
 * the folder page fills m_arquivos and the grid together; from then on row i of the grid stands
 * for m_arquivos[i], so the grid must keep the order in which it was filled. Leaving the files
 * page requires at least one mark. Concluir then collects the marked paths, runs the import with a
 * progress window embedded in the last page, and either closes the wizard or gives its buttons
 * back for another try.
 */
#include "xml/ui/import/importa_xml_assistente.h"

#include "entities/registration/opcao_entity.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWizardPage>

using namespace Qt::StringLiterals;

namespace {

// Returns the page it was given, so a page can be created and dressed in one expression. The
// result has the base type; a caller that needs the derived page must keep its own pointer.
QWizardPage *importaXmlPagina(QWizardPage *p, const QString &titulo, const QString &descricao, const QString &imagem)
{
    p->setTitle(titulo);
    p->setSubTitle(descricao);
    p->setPixmap(QWizard::LogoPixmap, KVRes::LoadIcon(imagem).pixmap(32, 32));
    return p;
}

// The files page: "Próximo" only with files listed.
class ImportaXmlPaginaArquivos : public QWizardPage {
public:
    // grade is set only after construction, so a null pointer counts as incomplete.
    bool isComplete() const override { return grade && grade->rowCount() > 0; }
    // QWizard asks isComplete again only on this signal. Whoever changes the rows has to call
    // this, or "Próximo" keeps its former state.
    void atualizar() { Q_EMIT completeChanged(); }
    const QTableWidget *grade = nullptr;
};

// The progress window inside the last page: the step under "Importando Tabela: ", the
// file under "Importando XML:".
class ImportaXmlProgresso : public TKVFrmProgress {
public:
    ImportaXmlProgresso(const QString &titulo, QWidget *parent) : TKVFrmProgress(parent)
    {
        // Qt::Widget makes it an ordinary child that can sit in the page's layout instead of a
        // separate window.
        setWindowFlags(Qt::Widget);
        SetCaption(titulo);
        CanCancel = false;
        ShowProgressGlobal = true;
        ShowVarText = true;
        SetProgressInformation();
        SetText(u"Importando Tabela: "_s);
        SetGlobalText(u"Importando XML:"_s);
    }
    void Update(TSubject *subject) override
    {
        TKVFrmProgress::Update(subject);
        // The base still receives a null subject; only the texts below need a real one.
        if (!subject)
            return;
        // The base window shows the global text in place of the fixed label.
        SetGlobalText(u"Importando XML:"_s);
        // The subject's global text goes to the variable part, which leaves the fixed label in
        // front of it.
        SetVarGlobalText(subject->SubjectInfo().GlobalText);
    }
};

// "202301" as "2023/01"; registrations and CNPJs with their masks.
QString importaXmlMascara(const QString &texto, const QString &mascara)
{
    // Each '#' takes the next character and any other mask character is copied as it is. The mask
    // ends with the text, and surplus characters follow unmasked: with "####/##", "2023" stays
    // "2023" without a dangling slash and "2023015" becomes "2023/015". An empty text stays empty.
    QString saida;
    int i = 0;
    for (QChar m : mascara) {
        if (i >= texto.size())
            break;
        saida += m == u'#' ? texto.at(i++) : m;
    }
    return saida + texto.mid(i);
}

} // namespace

TImportaXMLAssistente::TImportaXMLAssistente(const TTextos &textos, QWidget *parent)
    : TZQWizardImportacao(parent), m_textos(textos)
{
    setWindowTitle(m_textos.caption);
    setWizardStyle(QWizard::ModernStyle);
    KVWindows::SetDefaultWizardControl(this);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    resize(760, 560);

    // PastaInicial is called when the dialog opens, not during construction, so a subclass's
    // override takes effect. An edit holding only spaces counts as empty.
    SelecionarPasta = [this](const QString &atual) {
        const QString inicio = atual.trimmed().isEmpty() ? PastaInicial() : atual;
        return QFileDialog::getExistingDirectory(this, u"Selecione a Pasta"_s, inicio, QFileDialog::ShowDirsOnly);
    };

    auto *selecionar = importaXmlPagina(new QWizardPage, u"Bem vindo"_s, m_textos.descricao, u"KV_IMPORTXMLFILE32"_s);
    auto *sl = new QVBoxLayout(selecionar);
    sl->addWidget(new QLabel(m_textos.rotuloPasta, selecionar));
    auto *linha = new QHBoxLayout;
    m_edtPathXml = new QLineEdit(selecionar);
    m_edtPathXml->setObjectName(u"edtPathXml"_s);
    m_btnPathXml = new QToolButton(selecionar);
    m_btnPathXml->setObjectName(u"btnPathXml"_s);
    m_btnPathXml->setText(u"..."_s);
    m_btnPathXml->setIcon(KVRes::LoadIcon(u"KV_FOLDER16"_s));
    connect(m_btnPathXml, &QToolButton::clicked, this, &TImportaXMLAssistente::edtPathXmlPropertiesButtonClick);
    linha->addWidget(m_edtPathXml, 1);
    linha->addWidget(m_btnPathXml);
    sl->addLayout(linha);
    sl->addStretch(1);
    // setPage hands the page over to the wizard. QWizard by default moves on to the next higher
    // id, so the order of the Pagina enum is the order of the pages.
    setPage(dxWizardSelecionar, selecionar);

    // Kept under its own type because grade has to be set, and listarPasta casts the page with
    // this id back to the same class.
    auto *paginaArquivos = new ImportaXmlPaginaArquivos;
    importaXmlPagina(paginaArquivos,
                     u"Selecionar Arquivos XML"_s,
                     u"Selecione os arquivos XML que deseja importar"_s,
                     u"KV_CHECKOPTIONS32"_s);
    auto *cl = new QVBoxLayout(paginaArquivos);
    // The six columns follow the Coluna enum; the header labels here and the texts built in
    // listarPasta must keep that same order.
    m_cxGridView = new QTableWidget(0, 6, paginaArquivos);
    m_cxGridView->setObjectName(u"cxGridView"_s);
    paginaArquivos->grade = m_cxGridView;
    m_cxGridView->setHorizontalHeaderLabels(
        {u"Marcado"_s, u"Trimestre"_s, u"Registro ANS"_s, u"Arquivo XML"_s, u"Arquivo Válido"_s, u"CNPJ"_s});
    KVWindows::SetDefaultGridLayout(m_cxGridView);
    m_cxGridView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cxGridView->horizontalHeader()->setSectionResizeMode(ColumnNomeArquivo, QHeaderView::Stretch);
    cl->addWidget(m_cxGridView, 1);
    m_cbxTodos = new QCheckBox(u"Todos"_s, paginaArquivos);
    m_cbxTodos->setObjectName(u"cbxTodos"_s);
    // clicked comes only from the user, not from setChecked, so listarPasta can clear the box
    // without touching the rows.
    connect(m_cbxTodos, &QCheckBox::clicked, this, &TImportaXMLAssistente::cbxTodosClick);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_cbxTodos);
    rodape->addStretch(1);
    m_lblLegenda = new QLabel(
        u"<span style=\"color:red\">&#9632;</span> O arquivo xml não pertence a operadora em uso"_s, paginaArquivos);
    m_lblLegenda->setObjectName(u"lblLegenda"_s);
    rodape->addWidget(m_lblLegenda);
    cl->addLayout(rodape);
    m_stbStatus = new QStatusBar(paginaArquivos);
    m_stbStatus->setObjectName(u"stbStatus"_s);
    m_stbStatus->setSizeGripEnabled(false);
    cl->addWidget(m_stbStatus);
    setPage(dxWizardConfirmar, paginaArquivos);
    // Rows count from 0: moving to row 2 of 5 shows "3 de 5".
    connect(m_cxGridView, &QTableWidget::currentCellChanged, this, [this](int linhaAtual) {
        m_stbStatus->showMessage(u"%1 de %2"_s.arg(linhaAtual + 1).arg(m_cxGridView->rowCount()));
    });

    auto *concluirPagina = importaXmlPagina(
        new QWizardPage, u"Concluir"_s, u"Clique no botão Concluir para importar os dados"_s, u"KV_FINISH32"_s);
    auto *fl = new QVBoxLayout(concluirPagina);
    m_pnlProgress = new QWidget(concluirPagina);
    m_pnlProgress->setObjectName(u"pnlProgress"_s);
    auto *pl = new QVBoxLayout(m_pnlProgress);
    m_lblAviso = new QLabel(u"Todos os dados referente ao trimestre do xml serão substituídos."_s, m_pnlProgress);
    m_lblAviso->setObjectName(u"lblAviso"_s);
    m_lblConcluir = new QLabel(u"Clique em Concluir"_s, m_pnlProgress);
    m_lblConcluir->setObjectName(u"lblConcluir"_s);
    pl->addWidget(m_lblAviso);
    pl->addWidget(m_lblConcluir);
    pl->addStretch(1);
    fl->addWidget(m_pnlProgress, 1);
    concluirPagina->setFinalPage(true);
    setPage(dxWizardConcluir, concluirPagina);
    SetPaginaConcluir(dxWizardConcluir);

    // Every page change brings back the two labels that Concluir hides during a run.
    connect(this, &QWizard::currentIdChanged, this, [this](int) { mostrarRotulos(true); });
}

TImportaXMLAssistente::~TImportaXMLAssistente() = default;

QString TImportaXMLAssistente::PastaInicial() const { return QCoreApplication::applicationDirPath(); }

void TImportaXMLAssistente::showEvent(QShowEvent *event)
{
    QWizard::showEvent(event);
    // A window can receive several show events. The stored folder is loaded on the first one only,
    // so that a later one does not overwrite what the user typed.
    if (m_mostrada)
        return;
    m_mostrada = true;
    m_edtPathXml->setText(TOpcaoDAL().GetPastaImportaXML());
}

void TImportaXMLAssistente::edtPathXmlPropertiesButtonClick()
{
    const QString pasta = SelecionarPasta(m_edtPathXml->text());
    // A cancelled dialog returns an empty path, and the edit then keeps its text.
    if (!pasta.isEmpty())
        m_edtPathXml->setText(QDir::toNativeSeparators(pasta));
}

void TImportaXMLAssistente::listarPasta(const QString &pasta)
{
    const QString atual = TKVApplication::GetInstance()->GetVar(u"id_operadora"_s).toString();
    m_arquivos = Listar(pasta, atual);
    // Going through zero rows discards the items of the former list, so no mark or colour carries
    // over. Each pass through the folder page lists again, and earlier marks are lost.
    m_cxGridView->setRowCount(0);
    m_cbxTodos->setChecked(false);
    m_cxGridView->setRowCount(static_cast<int>(m_arquivos.size()));
    for (int i = 0; i < static_cast<int>(m_arquivos.size()); ++i) {
        const TArquivoXMLImportavel &a = m_arquivos[static_cast<size_t>(i)];
        const bool valido = a.ArquivoValido == u"S"_s;
        const QStringList textos{QString(),
                                 importaXmlMascara(a.Trimestre, u"####/##"_s),
                                 importaXmlMascara(a.RegistroANS, u"#####-#"_s),
                                 a.NomeArquivo,
                                 a.ArquivoValido,
                                 importaXmlMascara(a.CNPJ, u"##.###.###/####-##"_s)};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Another operator's file is shown in red and cannot be marked.
            item->setFlags(valido ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsSelectable);
            if (!valido)
                item->setForeground(Qt::red);
            // Qt draws a check box only for an item with a check state. Setting it just here
            // leaves the rows of other operators without one.
            if (c == ColumnMarcado && valido) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            m_cxGridView->setItem(i, c, item);
        }
    }
    m_cxGridView->resizeColumnsToContents();
    if (m_cxGridView->rowCount() > 0)
        m_cxGridView->setCurrentCell(0, ColumnNomeArquivo);
    // Without rows no current cell is set above, so the text of an earlier list has to be cleared
    // here.
    m_stbStatus->showMessage(m_cxGridView->rowCount() > 0 ? u"1 de %1"_s.arg(m_cxGridView->rowCount()) : QString());
    // The page cannot notice new rows by itself; this lets it enable or disable "Próximo".
    static_cast<ImportaXmlPaginaArquivos *>(page(dxWizardConfirmar))->atualizar();
}

void TImportaXMLAssistente::cbxTodosClick(bool marcado)
{
    for (int i = 0; i < m_cxGridView->rowCount(); ++i)
        if (m_arquivos[static_cast<size_t>(i)].ArquivoValido == u"S"_s)
            m_cxGridView->item(i, ColumnMarcado)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

QStringList TImportaXMLAssistente::Marcados() const
{
    QStringList caminhos;
    for (int i = 0; i < m_cxGridView->rowCount(); ++i)
        if (m_arquivos[static_cast<size_t>(i)].ArquivoValido == u"S"_s &&
            m_cxGridView->item(i, ColumnMarcado)->checkState() == Qt::Checked)
            caminhos << m_arquivos[static_cast<size_t>(i)].CaminhoArquivo;
    return caminhos;
}

bool TImportaXMLAssistente::validateCurrentPage()
{
    // QWizard calls this before it leaves a page, and false keeps the user there. The listing is
    // done at this point, so the grid is ready when the files page opens; a folder without
    // matching files still opens it, with "Próximo" disabled.
    if (currentId() == dxWizardSelecionar) {
        const QString pasta = m_edtPathXml->text().trimmed();
        if (pasta.isEmpty()) {
            KVWindows::MessageBox(u"A pasta que contém os arquivos XML Não foi informado."_s, u"Pasta não informada"_s);
            return false;
        }
        if (!QDir(pasta).exists()) {
            KVWindows::MessageBox(u"A Pasta informada não foi encontrada no sistema."_s, u"Pasta não encontrada"_s);
            return false;
        }
        listarPasta(pasta);
    } else if (currentId() == dxWizardConfirmar) {
        m_qtdMarcado = static_cast<int>(Marcados().size());
        if (m_qtdMarcado == 0) {
            KVWindows::MessageBox(u"Deve ser marcado pelo menos um xml para ser importado"_s,
                                  u"Nenhuma opção marcada"_s);
            return false;
        }
    }
    return QWizard::validateCurrentPage();
}

void TImportaXMLAssistente::mostrarRotulos(bool visiveis)
{
    m_lblAviso->setVisible(visiveis);
    m_lblConcluir->setVisible(visiveis);
}

void TImportaXMLAssistente::Concluir()
{
    // Saved before the import, so the folder is remembered even if the run fails.
    TOpcaoDAL().SalvarPastaImportaXML(m_edtPathXml->text().trimmed());
    const QList<QWizard::WizardButton> botoes = {QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton};
    // The buttons stay off during the run, so the user can neither go back nor start a second
    // import.
    for (QWizard::WizardButton b : botoes)
        button(b)->setEnabled(false);
    mostrarRotulos(false);
    SetExecutando(true);

    QString erro;
    bool importado = false;
    {
        // The inner block limits the life of the progress window: it is destroyed, and so leaves
        // the panel and its layout, before any message box opens or the labels return.
        auto progresso = std::make_unique<ImportaXmlProgresso>(m_textos.tituloProgresso, m_pnlProgress);
        m_pnlProgress->layout()->addWidget(progresso.get());
        progresso->show();
        try {
            // An exception leaves importado false and its text in erro, so it ends in the same
            // failure branch as a false result.
            importado = ImportarMarcados(Marcados(), *progresso);
        } catch (const EKVError &e) {
            erro = e.message();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    SetExecutando(false);
    if (!importado) {
        // An empty erro means ImportarMarcados returned false after telling the user itself, so no
        // second message is shown.
        if (!erro.isEmpty())
            KVWindows::MessageBox(erro, u"Erro na importação do XML do DIOPS"_s);
        for (QWizard::WizardButton b : botoes)
            button(b)->setEnabled(true);
        mostrarRotulos(true);
        return;
    }
    KVWindows::MessageBox(u"Importação concluída com sucesso!"_s, u"Atenção!"_s);
    // The qualified name runs QWizard's own done directly instead of through virtual dispatch.
    // Only a complete import gets here, so the buttons are left disabled.
    QWizard::done(KVModalResult::mrOk);
}
