#pragma once
// Everything a new quarter of an operator needs before a value is typed: the template
// rows of sixteen quadros, the shareholder total, the default trial balance and, on
// request, the registration data of the previous quarter. Each quadro step is public
// on its own, so that the updater, the repairs and the savers of filed XML rebuild
// one quadro of a stored quarter; a step neither ends a transaction nor reports
// progress, and one that deletes before it writes leaves the same rows when repeated.
#include <QString>
#include <QStringList>

class TFOLTRACriaTrimestre {
public:
    // Quarter YYYYQQ without slash.
    TFOLTRACriaTrimestre(const QString &Operadora_ID, const QString &Trimestre);

    // Creates the quarter (its Operadora row exists; the application variables name
    // it) in one transaction, joining the caller's: whole or not at all. A failure of a
    // quadro step, of the shareholder reset, of the default trial balance, of the copy
    // or of the commit leaves no row of the quarter, its Operadora row included, and
    // raises the message again.
    void Novo(const QString &cOperadora,
              const QString &cTrimestre,
              const QString &cModalidade,
              bool chkCopiar_Trimestre_Anterior);

    void CriarFluxoCaixa();
    void CriarIdadeSaldo();
    void CriarLucroPrejuizo();
    void CriarSolvencia();
    void CriarSegregacaoPESL();
    void CriarCoberturaAssistencial();
    void CriarContraprestacaoRepassar();
    void CriarContraprestacaoReceber();
    void CriarMovPESLValidacao();
    void CriarQuadroAnalitico();
    void CriarSegregacaoCorresp();
    void CriarCPPeriodoCobertura();
    void CriarTAP();
    void CriarCorresponsabilidadeCedida();
    void CriarModeloPadraoCapital();
    void CriarSaldoPesl();

    // The tables this class writes with its own statements; no other name reaches them.
    static const QStringList &Tabelas();

private:
    void ExcluirDadosTabela(const QString &tabela);
    void ExcluirIdadeSaldo();
    void CriarIdadeSaldoAnterior2009();
    void CriarIdadeSaldoApos2009();
    void ExcluirLucroPrejuizo();
    void ExcluirSolvencia();
    void ExcluirSegregacaoPELS();
    void ZerarAcionistaTotal();
    void CopiarTrimestreAnterior();
    static void ExcluirOperadoraTrimestre(const QString &cOperadora, const QString &cTrimestre);

    QString m_operadora_ID;
    QString m_trimestre;
};
