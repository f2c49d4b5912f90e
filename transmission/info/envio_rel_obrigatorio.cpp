/*
 * Builds the fixed table of reports that go with a quarterly filing, and the two display values
 * that follow from the same quarter code. Nothing is stored between calls: each function works
 * from the code alone, and Linhas makes a new list each time. The wording and the number of rows
 * turn on the quarter "201701", which Linhas and Altura each test for themselves, so a change of
 * that boundary has to be made in both.
 */
#include "transmission/info/envio_rel_obrigatorio.h"

namespace EnvioRelObrigatorio {

QList<TLinha> Linhas(const QString &trimestre)
{
    // Text comparison orders the codes by time because year and quarter have fixed widths:
    // "201604" sorts before "201701", and "201702" after it.
    const bool desde2017 = trimestre >= u"201701";
    const QString auditoria = QStringLiteral(
        "Relatório Circunstanciado de Auditoria sobre Deficiências de Controle Interno");
    // Ends in a comma and a space: each PPA row adds the rest of the sentence, so the two parts
    // must still read as one.
    const QString rejeitado = QStringLiteral(
        "Observação: se o relatórios PPA não forem enviados antes do DIOPS Financeiro na "
        "forma eletrônica, ");
    QList<TLinha> linhas;
    // The marks are placed by position, 1T to 4T, with a null text for a quarter not due; here
    // only the first is marked. Before 2017 the same title gets "Parecer e " in front.
    linhas << TLinha{
        desde2017 ? auditoria : QStringLiteral("Parecer e ") + auditoria,
        {QStringLiteral("X"), QString(), QString(), QString()},
        QStringLiteral("O Relatório Circunstanciado de Auidtoria sobre Deficiências de Controle Interno de "
                       "Auditoria está previsto "
                       "na RN 173/2008 e alterações posteriores, bem como no Plano de Contas Padrão da ANS. "
                       "Este documento "
                       "deve ser enviado antes do DIOPS Financeiro do 1º trimestre de cada exercício. Se não "
                       "for enviado, "
                       "o DIOPS Financeiro será rejeitado em sua íntegra.")};
    linhas << TLinha{
        QStringLiteral("PPA sobre Provisão de Eventos/Sinistros a Liquidar (PPA PESL)"),
        {QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")},
        QStringLiteral("O PPA sobre Provisão de Eventos/Sinistros a Liquidar deverá ser transmitido no 1º, "
                       "2º, 3º e 4º trimestres de cada "
                       "exercício e corresponderão a procedimentos de verificação de itens relacionados à "
                       "respectiva conta"
                       "específica do passivo.\r\n") +
            rejeitado + QStringLiteral("o mesmo será rejeitado em sua íntegra.")};
    linhas << TLinha{QStringLiteral("PPA sobre informações do DIOPS/ANS (PPA do DIOPS)"),
                     {QString(), QStringLiteral("X"), QString(), QString()},
                     QStringLiteral("O PPA sobre Informações do DIOPS/ANS trata de diversos procedimentos sobre as "
                                    "informações contábeis em geral, "
                                    "devendo ser transmitido no 2º trimestre de cada exercício.\r\n") +
                         rejeitado + QStringLiteral("o mesmo será rejeitado em sua íntegra.")};
    // Inserted ahead of the contracts row, which therefore stays last: its index is 3 without this
    // row and 4 with it.
    if (desde2017)
        linhas << TLinha{QStringLiteral("Termo de Responsabilidade Atuarial (TRA)"),
                         {QStringLiteral("*X"), QStringLiteral("*X"), QStringLiteral("*X"), QStringLiteral("*X")},
                         QStringLiteral("O TRA – Termo de Responsabilidade Atuarial de Provisões Técnicas deve ser "
                                        "transmitido pelas operadoras "
                                        "que calculam suas Provisões Técnicas por metodologia própria, de acordo com a "
                                        "RN nº 393/2015.")};
    linhas << TLinha{
        QStringLiteral("Relatório de Auditoria de Contratos Estipulados (IN/DIOPS nº 33))"),
        {QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")},
        QStringLiteral("O envio do Relatório de Auditoria de Contratos Estipulados se aplica exclusivamente "
                       "às Administradoras de Benefícios, conforme art. 3º da IN DIOPE nº 33/2009.")};
    return linhas;
}

QString ColunaTrimestre(const QString &trimestre)
{
    // Positions count from zero, so 5 is the quarter digit; a code shorter than six characters
    // gives a null text, not a lone "T".
    return trimestre.size() >= 6 ? trimestre.mid(5, 1) + QLatin1Char('T') : QString();
}

int Altura(const QString &trimestre) { return trimestre < u"201701" ? 520 : 600; }

} // namespace EnvioRelObrigatorio
