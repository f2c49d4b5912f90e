#pragma once
// The branches of the current operator and quarter and their phones written to a
// ';'-separated file: a header line, then each branch's "D" line followed by the "T"
// lines of its phones. The format has no quoting, so a value holding ';' refuses the
// export before anything is written.
#include "framework/files/kv_patterns.h"
#include "framework/files/kv_types.h"

#include <QString>
#include <QStringList>

class TExportaDependencia : public TSubject {
public:
    // The first line of the file.
    static QString Cabecalho();
    // The "D" fields in file order (after the record kind) and the "T" fields.
    static const QStringList &CamposDependencia();
    static const QStringList &CamposTelefone();

    // For tpArqCSV writes the file and returns true; any other kind does nothing and
    // returns false. Raises EKVError (nothing written) for a value holding ';', naming
    // the branch and the field; a write error raises with the file's message.
    bool Executar(const QString &NomeArquivo, TTipoArquivo TipoArquivo);

    const QString &NomeArquivo() const { return m_nomeArquivo; }

private:
    QString m_nomeArquivo;
};
