/*
 * Puts the checking questions to the user as one combo box per answer and keeps the answers in
 * m_parametros. The first show opens the parameters and copies them into the lists; from then on
 * each change in a list goes straight into m_parametros, and three of the answers are checked on
 * the spot. Storing goes through salvar, called by OK or, when the window closes without OK or a
 * cancelled edit, by the destructor. The flags m_inicializou, m_salvou and m_cancelou decide which
 * of the two stores, while m_mostrando keeps a refill of the lists from counting as answers.
 */
#include "financial/ui/pesl/frm_mov_pesl_validacao.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_widgets.h"
#include "periods/pesl/movimentacao_pesl.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using P = TMovPESLValidacaoParametros;

// One question: its label in UTF-8 and its answers as pairs of stored value and shown text, so
// "AM" is kept while "Ambas" is displayed.
struct TItensDaLista {
    const char *rotulo;
    std::vector<std::pair<QString, QString>> itens;
};

// The position in this table is the column number: the constructor casts the same index to
// P::Coluna. A new or moved column has to change here, in the enumeration and in the constructor's
// object names together. The array size only limits the rows from above; a forgotten one would
// compile and leave a null label with no answers.
const std::array<TItensDaLista, P::Colunas> &itensDasListas()
{
    static const std::array<TItensDaLista, P::Colunas> listas{{
        // clang-format off
        {"Validar utilizando modalidade:", {{u"PRE"_s, u"Pré"_s}}},
        {"Validar com valores de cobertura:",
         {{u"AM"_s, u"Ambas"_s}, {u"MH"_s, u"Médico-Hospitalar"_s}, {u"OD"_s, u"Odontológica"_s}}},
        {"Validar com valores do Ressarcimento SUS:", {{u"S"_s, u"Sim"_s}, {u"N"_s, u"Não"_s}}},
        {"Validar com valores de outras formas de pagamento:", {{u"S"_s, u"Sim"_s}, {u"N"_s, u"Não"_s}}},
        {"Validar valor outras recuperações + Coparticipação:", {{u"S"_s, u"Sim"_s}, {u"N"_s, u"Não"_s}}},
        // clang-format on
    }};
    return listas;
}

} // namespace

TFrmMovPESLValidacao::TFrmMovPESLValidacao(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TFrmMovPESLValidacao"_s);
    setWindowTitle(u"Parametrização Validação Movimentação PESL"_s);
    auto *layout = new QVBoxLayout(ClientArea());
    auto *form = new QFormLayout;
    // Object names in the same order as itensDasListas, since both are read with the same index c.
    static const char *const nomes[P::Colunas] = {
        "cbModalidade", "cbCobertura", "cbRessarcimentoSUS", "cbOutrasFormasPagamento", "cbOutrasRecCop"};
    for (int c = 0; c < P::Colunas; ++c) {
        auto *lista = new QComboBox(ClientArea());
        lista->setObjectName(QString::fromLatin1(nomes[c]));
        for (const auto &[valor, descricao] : itensDasListas()[size_t(c)].itens)
            lista->addItem(descricao, valor);
        // A combo box selects its first item as soon as one is added. Going back to -1 leaves the
        // question visibly unanswered, and doing so before the connect below keeps this from
        // reaching listaAlterada as an answer.
        lista->setCurrentIndex(-1);
        const auto coluna = static_cast<P::Coluna>(c);
        connect(lista, &QComboBox::currentIndexChanged, this, [this, coluna] { listaAlterada(coluna); });
        form->addRow(QString::fromUtf8(itensDasListas()[size_t(c)].rotulo), lista);
        m_listas[size_t(c)] = lista;
    }
    layout->addLayout(form);
    auto *botoes = new QHBoxLayout;
    m_btnMostrarContas = KVWidgets::Named(new QPushButton(u"Mostrar Contas"_s, ClientArea()), u"btnMostrarContas"_s);
    m_btnRestaurarPadrao = KVWidgets::Named(new QPushButton(u"Restaurar Padrão ANS"_s, ClientArea()),
                                            u"btnRestaurarPadrao"_s);
    connect(m_btnMostrarContas, &QPushButton::clicked, this, &TFrmMovPESLValidacao::btnMostrarContasClick);
    connect(m_btnRestaurarPadrao, &QPushButton::clicked, this, &TFrmMovPESLValidacao::btnRestaurarPadraoClick);
    botoes->addWidget(m_btnMostrarContas);
    botoes->addWidget(m_btnRestaurarPadrao);
    botoes->addStretch(1);
    layout->addLayout(botoes);
    layout->addStretch(1);
    resize(640, 360);
}

TFrmMovPESLValidacao::~TFrmMovPESLValidacao()
{
    // Closing by the close box (or the options dialog closing the page) keeps complete answers.
    if (m_inicializou && !m_salvou && !m_cancelou) {
        // An exception leaving a destructor would end the program, so a failure to store is only
        // shown. Incomplete answers are refused inside salvar with a message, and the window
        // closes all the same because its result is not used here.
        try {
            salvar();
        } catch (const std::exception &e) {
            KVUserInterface::Current().MessageBox(
                QString::fromUtf8(e.what()), windowTitle(), KVMsg::OK | KVMsg::IconWarning);
        }
    }
}

void TFrmMovPESLValidacao::changeEvent(QEvent *event)
{
    // Docked as a page the dialog's own buttons give way to the options dialog's.
    if (event->type() == QEvent::ParentChange) {
        // isWindow is false once the dialog sits inside another widget and true again if it is
        // taken out, so the buttons follow every change of parent.
        m_btnOK->setVisible(isWindow());
        m_btnCancel->setVisible(isWindow());
    }
    TKVfrmDialogWH::changeEvent(event);
}

void TFrmMovPESLValidacao::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    // m_inicializou is set only at the end of a successful inicializar, so a failed opening is
    // tried again at the next show, and later shows do not overwrite the answers being edited.
    if (!m_inicializou)
        inicializar();
}

void TFrmMovPESLValidacao::inicializar()
{
    try {
        m_parametros.Abrir();
    } catch (const std::exception &e) {
        KVUserInterface::Current().MessageBox(
            QString::fromUtf8(e.what()), windowTitle(), KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    SetTextHeader(
        u"A operadora deverá responder as perguntas abaixo para que o aplicativo realize as validações com as "
        u"contas contábeis x valores quadro"_s);
    // The lists are filled before m_inicializou is set; if anything above fails, the flag stays
    // false and the destructor stores nothing.
    mostrarValores();
    m_inicializou = true;
    m_listas[P::Modalidade]->setFocus();
}

void TFrmMovPESLValidacao::mostrarValores()
{
    // setCurrentIndex emits currentIndexChanged, which would send each value back to m_parametros
    // through listaAlterada and bring up its warnings. A stored value that is not in the list
    // gives -1 from findData and shows as blank.
    m_mostrando = true;
    for (int c = 0; c < P::Colunas; ++c)
        m_listas[size_t(c)]->setCurrentIndex(
            m_listas[size_t(c)]->findData(m_parametros.Valor(static_cast<P::Coluna>(c))));
    m_mostrando = false;
}

void TFrmMovPESLValidacao::listaAlterada(P::Coluna coluna)
{
    if (m_mostrando)
        return;
    const QString valor = m_listas[size_t(coluna)]->currentData().toString();
    // The answer is taken over before it is checked. A refusal below only warns: neither the list
    // nor the parameter goes back to the earlier value.
    m_parametros.SetValor(coluna, valor);
    if (!m_inicializou || m_cancelou)
        return;
    // Only the three "S"/"N" questions use this flag. Modalidade and Cobertura match no branch
    // below, so aceito stays true and they are never refused here.
    const bool ligado = KVString::ToBoolean(valor);
    QString mensagem;
    bool aceito = true;
    if (coluna == P::RessarcimentoSUS)
        aceito = TMovimentacaoPESL::ValidarRessarcimentoSUS(ligado, mensagem);
    else if (coluna == P::OutrasFormasPagamento)
        aceito = TMovimentacaoPESL::ValidarOutrasFormasPagamento(ligado, mensagem);
    else if (coluna == P::OutrasRecCop)
        aceito = TMovimentacaoPESL::ValidarOutrasRecCop(ligado, mensagem);
    if (!aceito)
        KVUserInterface::Current().MessageBox(mensagem, u"Atenção"_s, KVMsg::OK | KVMsg::IconWarning);
}

bool TFrmMovPESLValidacao::salvar()
{
    // Gravar answers with the reason for a refusal, and an empty text means the answers were
    // accepted. Its exceptions are not caught here; btnOKClick and the destructor each do that.
    const QString recusa = m_parametros.Gravar();
    if (recusa.isEmpty())
        return true;
    KVUserInterface::Current().MessageBox(recusa, u"Preenchimento Quadro"_s, KVMsg::OK | KVMsg::IconWarning);
    return false;
}

void TFrmMovPESLValidacao::btnOKClick()
{
    try {
        if (!salvar())
            return;
    } catch (const std::exception &e) {
        KVUserInterface::Current().MessageBox(
            QString::fromUtf8(e.what()), windowTitle(), KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    // Set before the base class closes the dialog, so that the destructor does not store the same
    // answers again. Both failure paths above return earlier and leave the dialog open for
    // correction.
    m_salvou = true;
    TKVfrmDialogWH::btnOKClick();
}

void TFrmMovPESLValidacao::btnCancelClick()
{
    if (m_parametros.Editando()) {
        // Keeps the destructor from storing the answers that are being dropped.
        m_cancelou = true;
        m_parametros.Cancelar();
    }
    TKVfrmDialogWH::btnCancelClick();
}

void TFrmMovPESLValidacao::btnRestaurarPadraoClick()
{
    try {
        m_parametros.RestaurarPadrao();
    } catch (const std::exception &e) {
        KVUserInterface::Current().MessageBox(
            QString::fromUtf8(e.what()), windowTitle(), KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    // Refills the lists under m_mostrando, so the restored defaults appear without the warnings a
    // user's own choice could raise.
    mostrarValores();
}

void TFrmMovPESLValidacao::btnMostrarContasClick()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    try {
        // The accounts follow the coverage now selected in the list, stored or not; with nothing
        // selected the value passed is empty. They are fetched before a file name is asked for, so
        // a failure here spares the user that dialog.
        const QStringList contas = TMovPESLValidacaoParametros::ContasDaCobertura(
            m_listas[P::Cobertura]->currentData().toString());
        const QString escolhido = ui.SaveDialog(u"Texto|*.txt"_s, QString(), QString(), u"Salvar"_s, QString());
        if (escolhido.isEmpty())
            return;
        // A name already ending in ".txt" is not given a second one.
        QFile arquivo(escolhido.endsWith(u".txt"_s, Qt::CaseInsensitive) ? escolhido : escolhido + u".txt"_s);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EKVError(u"Não foi possível gravar o arquivo "_s + arquivo.fileName() + u": "_s +
                           arquivo.errorString());
        for (const QString &conta : contas)
            arquivo.write((conta + u"\r\n"_s).toLatin1());
        // QFile buffers what is written, so a full disk may only show up when the buffer is
        // flushed. Checking here turns that into a message instead of a silently shortened file.
        if (!arquivo.flush())
            throw EKVError(u"Não foi possível gravar o arquivo "_s + arquivo.fileName() + u": "_s +
                           arquivo.errorString());
    } catch (const std::exception &e) {
        ui.MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::OK | KVMsg::IconWarning);
    }
}
