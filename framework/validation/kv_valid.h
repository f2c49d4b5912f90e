#pragma once
// Checks of Brazilian registration data and other user input. Each check returns
// a Boolean and leaves its messages in one process-wide error text read with
// GetErrors. Almost every check empties that text first; ValidRegistroANS and
// Contens append to it. The shared text makes the library single-threaded
// (user-interface thread only).
#include <QString>

namespace KVValid {

void ClearErrors();
QString GetErrors();
// "O preenchimento do campo <field> é obrigatório".
QString GetRequeridMSG(const QString &fieldName);
// "<field> <value> é inválido".
QString GetInvalidMSG(const QString &fieldName, const QString &fieldValue);
// The refusal of a text longer than its column, which is never cut:
// "O campo "<field>" tem <length> caracteres; o máximo é <maximum>. Abrevie-o para gravar."
QString TextoLongo(const QString &fieldName, qsizetype length, int maximum);

// Registration numbers.
bool ValidCNPJ(const QString &cnpj, bool requerid);
bool ValidCPF(const QString &cpf, bool requerid);
bool ValidCEI(const QString &cei, bool required);
bool ValidPIS(const QString &pis);
// Appends to the error text instead of clearing it.
bool ValidRegistroANS(const QString &registroANS);
bool ValidCEP(const QString &cep, bool requerid);
bool ValidMunicipio(int municipioID, bool requerid);
// A municipality code as the municipality table keeps it (six digits): the seven-digit
// IBGE code of a municipality, its check digit right, becomes its first six digits;
// any other text comes back trimmed. Sets no error.
QString CodigoMunicipioDaLista(const QString &texto);
bool ValidCRC(const QString &value);
// State registration (inscrição estadual) fsDocto of the state fsComplemento,
// by the state's published rules (KVValidIE); "ISENTO" is accepted for exempt
// taxpayers. Points, hyphens, slashes and blanks between the digits are ignored.
bool ValidIE(const QString &fsDocto, const QString &fsComplemento);
bool ValidTituloEleitor(const QString &tituloEleitor);

// Other data.
// dd/MM/yyyy from 1900 on; writes no message.
bool ValidDate(const QString &dateStr, bool canEmpty);
bool ValidName(const QString &name);
bool ValidNameStNome60(const QString &name, const QString &nomeCampo);
bool ValidRazaoSocial(const QString &razaoSocial, bool isRequerido);
bool ValidSimpleName(const QString &name);
// Every character of value is one of characterValids.
bool ValidStringFromArray(const QString &value, const QString &characterValids);
bool ValidEmail(const QString &eMail, bool isRequerid);
bool ValidUF(const QString &uf);
// s is one of the ';'-separated values; appends to the error text instead of clearing it.
bool Contens(const QString &s, const QString &values, const QString &fieldName);
// Month period yyyymm (years 2007 to 2090).
bool ValidPeriodo(const QString &periodoID, bool canEmpty);
// Quarter yyyyqq (quarters 01 to 04).
bool ValidTrimestre(const QString &trimestreID);
bool ValidTelefone(const QString &telefone, bool isRequerido);
// hh:mm:ss or hhmmss; raises EKVError when the text is not a number.
bool ValidTime(const QString &valueTime);
// Writes no message.
bool ValidarEmail(const QString &value);
bool ValidPlacaVeiculo(const QString &placa);
bool ValidURL(const QString &url);
bool ValidIP(const QString &ip);

} // namespace KVValid
