#pragma once
// Import of the values of the current monthly period's cash flow from a ';'-separated
// text file or from the first sheet of a workbook: code, description, value. The
// whole file is checked before anything is written; the values then replace the
// period's in one transaction.
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>

struct TRegisterDto {
    QString Codigo;
    QString Descricao;
    TKVCurrency Valor;
};

class TFluxoCaixaMensalImportaService {
public:
    // Raises "Informe o nome do arquivo a ser importado." for a blank name and
    // "O arquivo "<name>" não foi encontrado." for a missing file.
    explicit TFluxoCaixaMensalImportaService(const QString &FileName);

    void SetFirstLineHeader(bool value) { m_firstLineHeader = value; }
    const QList<TRegisterDto> &GetRegisters() const { return m_registers; }

    void ImportCsvFile();
    void ImportExcelFile();

private:
    // One line of the file (fields as read, the line as the messages show it); skipped
    // lines add nothing.
    void lerLinha(const QStringList &campos, const QString &linha, int numero);
    // Into the application's current monthly period.
    void SaveRegisters();

    QString m_fileName;
    bool m_firstLineHeader = false;
    QList<TRegisterDto> m_registers;
};
