"""What the analysis's checks know of the forms, written down from the textbooks: the classical
names of the 24 forms valid under the traditional reading, and the words of the rules."""

CLASSICAL_NAMES = {
    "AAA-1": "Barbara", "EAE-1": "Celarent", "AII-1": "Darii", "EIO-1": "Ferio",
    "AAI-1": "Barbari", "EAO-1": "Celaront", "EAE-2": "Cesare", "AEE-2": "Camestres",
    "EIO-2": "Festino", "AOO-2": "Baroco", "EAO-2": "Cesaro", "AEO-2": "Camestros",
    "AAI-3": "Darapti", "IAI-3": "Disamis", "AII-3": "Datisi", "EAO-3": "Felapton",
    "OAO-3": "Bocardo", "EIO-3": "Ferison", "AAI-4": "Bramantip", "AEE-4": "Camenes",
    "IAI-4": "Dimaris", "EAO-4": "Fesapo", "EIO-4": "Fresison", "AEO-4": "Calemos",
}

RULE_WORDS = ["undistributed middle", "illicit major", "illicit minor", "exclusive premises",
              "affirmative conclusion from a negative premise",
              "negative conclusion from affirmative premises", "existential fallacy"]
