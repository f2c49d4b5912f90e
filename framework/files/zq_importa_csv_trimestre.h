#pragma once
// The start that the CSV imports of one section of the current quarter share: the
// file's name, the operator and quarter in use, the file opened with ';' between
// fields, and the observers told once more when the run ends, however it ends.
#include "framework/files/kv_patterns.h"

#include <QString>

class TKVDelimitedTextFile;

class TZQImportaCSVTrimestre : public TSubject {
public:
    bool PrimeiraLinhaCabecalho = false;
    const QString &NomeArquivo() const { return m_nomeArquivo; }

protected:
    // Tells the subject's observers once more when it goes out of scope.
    class TAvisoAoFim {
    public:
        explicit TAvisoAoFim(TSubject &subject) : m_subject(subject) {}
        ~TAvisoAoFim() { m_subject.NotifyObservers(); }
        TAvisoAoFim(const TAvisoAoFim &) = delete;
        TAvisoAoFim &operator=(const TAvisoAoFim &) = delete;

    private:
        TSubject &m_subject;
    };

    // Keeps the file's name and the operator and quarter in use, opens the file
    // (blank lines skipped, the first line a header when asked) and sets the progress
    // to 0 of 100. A file that cannot be opened raises EKVError.
    void IniciarLeitura(const QString &nomeArquivo, TKVDelimitedTextFile &arquivo);

    QString m_nomeArquivo;
    QString m_operadoraID;
    QString m_trimestreID;
};
