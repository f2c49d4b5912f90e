#pragma once
// The eventual intercâmbio file of a quarter: ';'-separated lines of exactly five
// fields "code;cover;balance;due date;direction" (code: 6 digits of an ANS
// registration or 14 of a CNPJ of a registered operator; cover H or O; direction AR
// or AP). Every line is checked first; when none has an error the quarter's
// receivable and payable rows of the chosen directions are replaced in one
// transaction. Rows to be billed ("F") are never touched.
#include "financial/intercambio/intercambio_linha_importada.h"
#include "framework/files/kv_patterns.h"

#include <QString>

class TImportaIntercambioEventual : public TSubject {
public:
    bool PrimeiraLinhaCabecalho = false;
    bool TotalizarAutomatico = true;
    bool ImportarReceber = false; // only receivable lines
    bool ImportarPagar = false;   // only payable lines

    // Reads, checks and, when no line has an error, saves. Raises EKVError with the
    // reading or saving failure.
    bool Importar(const QString &NomeArquivo);

    int QtdErros() const { return m_qtdErros; }
    int QtdReceber() const { return m_qtdReceber; }
    int QtdPagar() const { return m_qtdPagar; }
    const TIntercambioLinhasImportadas &VTable() const { return m_vTable; }

private:
    void validar(int numero, const QString &linha, const QStringList &campos);
    void adicionar(TIntercambioLinhaImportada r);
    void gravar();

    QString m_nomeArquivo;
    int m_qtdErros = 0;
    int m_qtdReceber = 0;
    int m_qtdPagar = 0;
    TIntercambioLinhasImportadas m_vTable;
};
