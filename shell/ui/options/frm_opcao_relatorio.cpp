/*
 * Edits the report options: a check box for the application name in the header and a pair of radio
 * buttons for the trial balance's orientation. The check box is created with its option's name,
 * while the pair is loaded by FormShow() and stored by its own handlers as "R" or "P".
 */
#include "shell/ui/options/frm_opcao_relatorio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmOpcaoRelatorio::TFrmOpcaoRelatorio(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    // This option is kept as the words "Sim" and "Não", passed here as the checked and unchecked
    // values.
    m_chkMostrarNomeAplicativo = CheckBox(QStringLiteral("Mostrar nome do Aplicativo no cabeçalho dos relatórios"),
                                          QStringLiteral("mostrarnomeaplicativo"),
                                          QStringLiteral("Sim"),
                                          QStringLiteral("Não"));
    m_chkMostrarNomeAplicativo->setObjectName(u"chkMostrarNomeAplicativo"_s);
    auto *grupo = new QGroupBox(QStringLiteral("Relatório Balancete:"), this);
    auto *row = new QHBoxLayout(grupo);
    m_rbRetrato = new QRadioButton(QStringLiteral("Retrato"), grupo);
    m_rbRetrato->setObjectName(u"rbRetrato"_s);
    m_rbPaisagem = new QRadioButton(QStringLiteral("Paisagem"), grupo);
    m_rbPaisagem->setObjectName(u"rbPaisagem"_s);
    row->addWidget(m_rbRetrato);
    row->addWidget(m_rbPaisagem);
    row->addStretch(1);
    layout->addWidget(m_chkMostrarNomeAplicativo);
    layout->addWidget(grupo);
    layout->addStretch(1);
    connect(m_rbRetrato, &QRadioButton::toggled, this, [this](bool on) {
        // A change of choice toggles both buttons; only the one switched on writes, so the option
        // is stored once.
        if (on)
            Gravar(QStringLiteral("TipoRelBalancete"), QStringLiteral("R"));
    });
    connect(m_rbPaisagem, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Gravar(QStringLiteral("TipoRelBalancete"), QStringLiteral("P"));
    });
}

void TFrmOpcaoRelatorio::FormShow()
{
    const QString tipo = Valor(QStringLiteral("TipoRelBalancete"));
    // Signals are blocked until the method ends, so showing the stored value does not write it
    // back.
    const QSignalBlocker a(m_rbRetrato);
    const QSignalBlocker b(m_rbPaisagem);
    // An exclusive button cannot be unchecked by code while it is the checked one. With
    // exclusivity off, a value other than "R" or "P" leaves both unchecked.
    m_rbRetrato->setAutoExclusive(false);
    m_rbPaisagem->setAutoExclusive(false);
    m_rbRetrato->setChecked(tipo == u"R");
    m_rbPaisagem->setChecked(tipo == u"P");
    m_rbRetrato->setAutoExclusive(true);
    m_rbPaisagem->setAutoExclusive(true);
}
