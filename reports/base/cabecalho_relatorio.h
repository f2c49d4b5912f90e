#pragma once
// The header texts of the quarterly reports for the current operator and quarter:
// operator name, "CNPJ: ", "Registro ANS: ", "Competência: " and, when the options
// ask to show them, the program's name and "Versão: ".
#include <QString>

class TRptReport;

class TCabecalhoRelatorio {
public:
    // Reads the application variables nome_operadora, cnpj_operadora, id_operadora
    // and id_trimestre (a missing one raises the variable error) and the option
    // MostrarNomeAplicativo of table Opcao.
    TCabecalhoRelatorio();

    const QString &NomeOperadora() const { return m_nomeOperadora; }
    const QString &CNPJ() const { return m_cnpj; }
    const QString &RegistroANS() const { return m_registroANS; }
    const QString &Trimestre() const { return m_trimestre; }
    const QString &NomeAplicativo() const { return m_nomeAplicativo; }
    const QString &VersaoAplicativo() const { return m_versaoAplicativo; }

    // The six header variables of report, and its title.
    void Preencher(TRptReport &report, const QString &titulo) const;

    // "Competência: " is followed by this: the year, "T" and the quarter number
    // (202304 gives 2023T4). Raises EKVError when characters 5 and 6 are not digits.
    static QString TextoTrimestre(const QString &trimestre);

private:
    QString m_nomeOperadora;
    QString m_cnpj;
    QString m_registroANS;
    QString m_trimestre;
    QString m_nomeAplicativo;
    QString m_versaoAplicativo;
};
