#include "shell/ui/options/frm_opcao_relatorio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmOpcaoRelatorio::TFrmOpcaoRelatorio(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    chkMostrarNomeAplicativo = CheckBox(QStringLiteral("Mostrar nome do Aplicativo no cabeçalho dos relatórios"),
                                        QStringLiteral("mostrarnomeaplicativo"), QStringLiteral("Sim"), QStringLiteral("Não"));
    auto *grupo = new QGroupBox(QStringLiteral("Relatório Balancete:"), this);
    auto *row = new QHBoxLayout(grupo);
    rbRetrato = new QRadioButton(QStringLiteral("Retrato"), grupo);
    rbPaisagem = new QRadioButton(QStringLiteral("Paisagem"), grupo);
    row->addWidget(rbRetrato);
    row->addWidget(rbPaisagem);
    row->addStretch(1);
    layout->addWidget(chkMostrarNomeAplicativo);
    layout->addWidget(grupo);
    layout->addStretch(1);
    connect(rbRetrato, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Gravar(QStringLiteral("TipoRelBalancete"), QStringLiteral("R"));
    });
    connect(rbPaisagem, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Gravar(QStringLiteral("TipoRelBalancete"), QStringLiteral("P"));
    });
}

void TFrmOpcaoRelatorio::FormShow()
{
    const QString tipo = Valor(QStringLiteral("TipoRelBalancete"));
    const QSignalBlocker a(rbRetrato);
    const QSignalBlocker b(rbPaisagem);
    rbRetrato->setAutoExclusive(false);
    rbPaisagem->setAutoExclusive(false);
    rbRetrato->setChecked(tipo == u"R");
    rbPaisagem->setChecked(tipo == u"P");
    rbRetrato->setAutoExclusive(true);
    rbPaisagem->setAutoExclusive(true);
}
