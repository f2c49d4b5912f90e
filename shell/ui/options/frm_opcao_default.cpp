/*
 * Edits two linked options: OpcaoMunicipio, the kind of default ("O" operator's own, "S" a
 * suggested one, "N" none), and MunicipioID, which matters only for "S". A click on a radio button
 * stores the letter and then opens or locks the code editor. A code typed or picked in the search
 * ends in mostrarNome(), which normalises it, looks up its name and rejects unknown codes. Zero in
 * MunicipioID stands for no municipality.
 */
#include "shell/ui/options/frm_opcao_default.h"

#include "entities/reference/tb_municipio_entity.h"
#include "framework/validation/kv_valid.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "entities/ui/lookup/foltra_pesquisa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmOpcaoDefault::TFrmOpcaoDefault(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Município padrão para novos cadastros"), this);
    auto *g = new QVBoxLayout(grupo);
    m_rbOperadora = new QRadioButton(QStringLiteral("O constante no cadastro da Operadora"), grupo);
    m_rbOperadora->setObjectName(u"rbOperadora"_s);
    m_rbSugerir = new QRadioButton(QStringLiteral("Sugerir este Município:"), grupo);
    m_rbSugerir->setObjectName(u"rbSugerir"_s);
    m_rbNenhum = new QRadioButton(QStringLiteral("Nenhum"), grupo);
    m_rbNenhum->setObjectName(u"rbNenhum"_s);
    auto *row = new QHBoxLayout;
    m_edtMunicipioID = Edit(QStringLiteral("MunicipioID"));
    m_edtMunicipioID->setObjectName(u"edtMunicipioID"_s);
    m_edtMunicipioID->setMaximumWidth(100);
    m_btnPesquisar = new QPushButton(QStringLiteral("..."), grupo);
    m_btnPesquisar->setObjectName(u"btnPesquisar"_s);
    m_btnPesquisar->setFixedWidth(28);
    m_btnPesquisar->setAutoDefault(false);
    m_edtNomeMunicipio = new QLineEdit(grupo);
    m_edtNomeMunicipio->setObjectName(u"edtNomeMunicipio"_s);
    m_edtNomeMunicipio->setReadOnly(true);
    m_edtNomeMunicipio->setFocusPolicy(Qt::NoFocus);
    row->addSpacing(20);
    row->addWidget(m_edtMunicipioID);
    row->addWidget(m_btnPesquisar);
    row->addWidget(m_edtNomeMunicipio, 1);
    g->addWidget(m_rbOperadora);
    g->addWidget(m_rbSugerir);
    g->addLayout(row);
    g->addWidget(m_rbNenhum);
    layout->addWidget(grupo);
    layout->addStretch(1);
    // clicked is emitted for the user's clicks but not by setChecked(), so loading the page in
    // FormShow() does not write OpcaoMunicipio back.
    for (QRadioButton *rb : {m_rbOperadora, m_rbSugerir, m_rbNenhum})
        connect(rb, &QRadioButton::clicked, this, &TFrmOpcaoDefault::escolhaClicada);
    connect(m_edtMunicipioID, &QLineEdit::editingFinished, this, [this] {
        // While the editor is locked its code is blank and there is no name to look up.
        if (!m_edtMunicipioID->isReadOnly())
            mostrarNome();
    });
    connect(m_btnPesquisar, &QPushButton::clicked, this, [this] {
        try {
            const QString codigo = TFOLTRAPesquisa::Municipio();
            // An empty code means nothing was picked; the row and the boxes stay as they were.
            if (codigo.trimmed().isEmpty())
                return;
            // The row is written first and the editors reloaded from it, so that mostrarNome()
            // finds the new code both in the box and in the row.
            Gravar(QStringLiteral("MunicipioID"), codigo.trimmed().toInt());
            Recarregar();
            mostrarNome();
        } catch (const EKVError &e) {
            KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        }
    });
}

void TFrmOpcaoDefault::FormShow()
{
    const QString opcao = Valor(QStringLiteral("OpcaoMunicipio"));
    // Any value other than "S" or "N", an empty one included, selects the operator's own
    // municipality.
    if (opcao == u"S")
        m_rbSugerir->setChecked(true);
    else if (opcao == u"N")
        m_rbNenhum->setChecked(true);
    else
        m_rbOperadora->setChecked(true);
    configurarEditor();
    if (m_rbSugerir->isChecked())
        mostrarNome();
}

void TFrmOpcaoDefault::escolhaClicada()
{
    QString opcao = QStringLiteral("O");
    if (m_rbSugerir->isChecked())
        opcao = QStringLiteral("S");
    else if (m_rbNenhum->isChecked())
        opcao = QStringLiteral("N");
    Gravar(QStringLiteral("OpcaoMunicipio"), opcao);
    configurarEditor();
}

void TFrmOpcaoDefault::configurarEditor()
{
    const bool sugerir = m_rbSugerir->isChecked();
    m_edtMunicipioID->setReadOnly(!sugerir);
    m_edtMunicipioID->setFocusPolicy(sugerir ? Qt::StrongFocus : Qt::NoFocus);
    m_btnPesquisar->setEnabled(sugerir);
    if (!sugerir) {
        // Leaving "S" discards the code, in the row as well as on screen, so no stale municipality
        // remains behind "O" or "N". FormShow() comes through here too, so opening the page with
        // "O" or "N" also sets MunicipioID to 0.
        Gravar(QStringLiteral("MunicipioID"), 0);
        m_edtMunicipioID->clear();
        // No municipality: the name box is empty, not a lone "?".
        m_edtNomeMunicipio->clear();
    }
}

void TFrmOpcaoDefault::mostrarNome()
{
    if (m_edtMunicipioID->text().trimmed().isEmpty()) {
        m_edtNomeMunicipio->clear();
        return;
    }
    // The seven-digit IBGE code is kept by its first six digits, as the list has it.
    const QString codigo = KVValid::CodigoMunicipioDaLista(m_edtMunicipioID->text());
    // For example 3550308 becomes 355030, in the box and in the row. setText() does not emit
    // editingFinished, so this does not call the method again.
    if (codigo != m_edtMunicipioID->text()) {
        m_edtMunicipioID->setText(codigo);
        Gravar(QStringLiteral("MunicipioID"), codigo.toInt());
    }
    QString nome;
    try {
        // The lookup reads the code from the row, not from the box, which is why a shortened code
        // is stored above first.
        nome = TTB_MunicipioDAL().RetornaMunicipio(Valor(QStringLiteral("MunicipioID")).toInt());
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    if (nome != u"?") {
        m_edtNomeMunicipio->setText(nome);
        return;
    }
    // The lookup's "?" for a code not in the list is said in the warning, not left in the box.
    Gravar(QStringLiteral("MunicipioID"), 0);
    // Cleared before the warning opens: if the box taking the focus makes the editor emit
    // editingFinished again, the empty text returns at the top and no second warning appears.
    m_edtMunicipioID->clear();
    m_edtNomeMunicipio->clear();
    KVUserInterface::Current().MessageBox(
        QStringLiteral("Município inválido."), QStringLiteral("Município inválido"), KVMsg::OK | KVMsg::IconWarning);
}
