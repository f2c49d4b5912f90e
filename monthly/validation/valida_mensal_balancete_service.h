#pragma once
// The rules of a monthly trial balance (BLC001 to BLC017, no BLC011), run in a fixed
// order over the period's trial balance as the run read it once (with the closing
// balances of the month and the quarter before and the chart's signs, each read once
// when its rule runs); each group writes its findings at once through the run's core
// service, under the quadro "Balancete". A finding never stops the rules after it; a
// database error ends the run with the findings written so far.
#include "monthly/validation/valida_mensal_leitura.h"

#include <QString>

class TValidaMensalCoreService;

class TValidaMensalBalanceteService {
public:
    inline static const QString Quadro = QStringLiteral("Balancete");

    void Executar(TValidaMensalCoreService &ValidaCore);

private:
    void saldosMesAnterior();
    void saldosTrimestreAnterior();
    // BLC003/BLC004 and BLC006/BLC007: the rows of a comparison of opening balances.
    struct TComparacao {
        QString codigoAusente;
        QString tituloAusente;
        QString anterior; // "Competência Anterior "
        QString codigoDivergente;
        QString tituloDivergente;
        QString tipo;   // "Mensal" or "Trimestral"
        QString rotulo; // the other period as the messages show it
    };
    void compararSaldos(const TSaldosFinaisLidos &anteriores, const TComparacao &c);
    void contasZeradas();
    void resultadoAbertoEmJaneiro();
    void receitaDespesaPositivas();
    void conta1319();
    void ativoPassivo();
    void sinaisDoPlano();
    void resultadoDoPeriodo();
    void contasDeCompensacao();
    void contasDeGrupo();

    void erro(const QString &codigo, const QString &titulo, const QString &detalhe);
    void aviso(const QString &codigo, const QString &titulo, const QString &detalhe);
    QString id() const;
    const TBalanceteMensalLido &balancete() const;

    TValidaMensalCoreService *m_validaCore = nullptr;
};
