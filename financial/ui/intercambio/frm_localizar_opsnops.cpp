/*
 * Searches a model it doesn't own for the first row whose name, CNPJ or ANS registration begins
 * with the typed text. The radio buttons choose the kind, and escolher adapts the input mask to
 * it. On OK, btnOKClick passes kind and text to the static Localizar, which finds the column by
 * field name and scans the rows from the top. DefinirDados and AoLocalizar must be set beforehand
 * for the result to reach the caller.
 */
#include "financial/ui/intercambio/frm_localizar_opsnops.h"

#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/system/kv_system_strings.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_widgets.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Finds a column by its field name, not its caption. The names are tried in order of preference:
// with cpf_cnpj and cnpj both present, the first name given wins even if its column stands further
// right. Returns -1 when none is there.
int colunaLocalizar(const QAbstractItemModel &dados, const QStringList &nomes)
{
    for (const QString &nome : nomes)
        for (int c = 0; c < dados.columnCount(); ++c)
            if (dados.headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole)
                    .toString()
                    .compare(nome, Qt::CaseInsensitive) == 0)
                return c;
    return -1;
}

} // namespace

TFrmLocalizarOPSNOPS::TFrmLocalizarOPSNOPS(QWidget *parent) : TKVfrmDialog(parent)
{
    setObjectName(u"TFrmLocalizarOPSNOPS"_s);
    setWindowTitle(u"Localizar OPS"_s);
    auto *layout = new QVBoxLayout(ClientArea());
    // This call creates the radio buttons and fills the three members, so it must come before the
    // connects below.
    layout->addWidget(IntercambioJanela::GrupoDeOpcoes(ClientArea(),
                                                       u"Procurar por "_s,
                                                       {{m_rdbNome, u"Nome"_s, u"rdbNome"_s},
                                                        {m_rdbCNPJ, u"CNPJ"_s, u"rdbCNPJ"_s},
                                                        {m_rdbRegistroANS, u"Registro ANS"_s, u"rdbRegistroANS"_s}}));
    layout->addWidget(new QLabel(u"Conteúdo"_s, ClientArea()));
    m_edtConteudo = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtConteudo"_s);
    m_edtConteudo->setMinimumWidth(320);
    layout->addWidget(m_edtConteudo);
    connect(m_rdbNome, &QRadioButton::clicked, this, [this] { escolher(TCampo::Nome); });
    connect(m_rdbCNPJ, &QRadioButton::clicked, this, [this] { escolher(TCampo::CNPJ); });
    connect(m_rdbRegistroANS, &QRadioButton::clicked, this, [this] { escolher(TCampo::RegistroANS); });
}

void TFrmLocalizarOPSNOPS::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    m_edtConteudo->setFocus();
}

void TFrmLocalizarOPSNOPS::escolher(TCampo campo)
{
    // The old mask goes first, which leaves Nome with free text. The field is cleared after the
    // new mask is set, so text typed for one kind is not carried over to another.
    m_edtConteudo->setInputMask(QString());
    if (campo == TCampo::CNPJ)
        m_edtConteudo->setInputMask(u"99.999.999/9999-99; "_s);
    else if (campo == TCampo::RegistroANS)
        m_edtConteudo->setInputMask(u"99999-9; "_s);
    m_edtConteudo->clear();
    m_edtConteudo->setFocus();
}

int TFrmLocalizarOPSNOPS::Localizar(const QAbstractItemModel &dados, TCampo campo, const QString &texto)
{
    int coluna = -1;
    QString procurado = texto;
    switch (campo) {
    case TCampo::Nome:
        coluna = colunaLocalizar(dados, {u"nome"_s});
        break;
    case TCampo::CNPJ:
        coluna = colunaLocalizar(dados, {u"cpf_cnpj"_s, u"cnpj"_s});
        // The mask leaves its separators in the text, so a partial entry must be cut to digits:
        // "12345-" becomes "12345" for a registration and then matches 123456. Only the typed side
        // is reduced; the column has to hold bare digits.
        procurado = KVString::RetornaNumerico(texto);
        break;
    case TCampo::RegistroANS:
        coluna = colunaLocalizar(dados, {u"id_operadora_ANS"_s, u"Id_operadora"_s});
        procurado = KVString::RetornaNumerico(texto);
        break;
    }
    if (coluna < 0)
        return -1;
    // The edit value is compared, not the display text, which may carry a mask. An empty search
    // text is a prefix of everything, so it finds row 0 when there are rows.
    for (int r = 0; r < dados.rowCount(); ++r)
        if (dados.index(r, coluna).data(Qt::EditRole).toString().startsWith(procurado, Qt::CaseInsensitive))
            return r;
    return -1;
}

void TFrmLocalizarOPSNOPS::btnOKClick()
{
    if (m_dataSet) {
        // Nome is used when neither of the other buttons is checked.
        const TCampo campo = m_rdbCNPJ->isChecked()          ? TCampo::CNPJ
                             : m_rdbRegistroANS->isChecked() ? TCampo::RegistroANS
                                                             : TCampo::Nome;
        const int achada = Localizar(*m_dataSet, campo, m_edtConteudo->text());
        if (achada >= 0 && AoLocalizar)
            AoLocalizar(achada);
    }
    // Closes with OK whether or not a row was found, and also when no model was given.
    done(KVModalResult::mrOk);
}
